#pragma once

#include "common/Paths.h"
#include "device/DeviceDefaults.h"
#include "lang/LanguageFile.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"

#include <QString>
#include <QStringList>

namespace kalidor {

inline const QString DefaultIpAddress = DeviceDefaults::addressText();

inline const QString WindowTitle = QStringLiteral("Velmor - Configurator TQ3804 - CAN / SNMP Manager ");
inline const QString SoftwareCode = QStringLiteral("TQ3804");
inline const QString SoftwareDescription = QStringLiteral("CAN / SNMP Manager - Converter");

// The values every part of the program shares for the whole run. One instance is made by the
// program entry (or by a test) and handed to whatever needs it; it is used on the GUI thread only.
struct ProgramState {
    TextTable Text_Table;

    QString Program_Folder;
    QString Master_Folder;
    QString Projects_Folder;
    QString Language_Folder;
    // Installed programs: the folder of the programs themselves, and of the language files they
    // were shipped with (read-only; the user's own files in Language_Folder win).
    QString executableFolder;
    QString shippedLanguageFolder;

    // The last chosen project. It is kept even when its folder is gone, and saved again.
    QString Project_Name;
    // The open project's folder; empty while no project is open.
    QString Project_Folder;

    QString ParGen_File;
    QString SNMP_Manager_File;
    QString CAN_Rec_Frames_File;
    QString CAN_Send_Frames_File;

    QString Window_Title = WindowTitle;
    QString SW_Code = SoftwareCode;
    QString SW_Desc = SoftwareDescription;

    QString Last_IP_Address = DefaultIpAddress;
    int Update_Option = 0; // 0 firmware + configuration, 1 firmware, 2 configuration
    bool Read_Back = false;

    QString Language_Name = DefaultLanguageName;
    QString Language_Version = NoLanguageVersion;

    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;

    // The row held by the rule tables' Copy Row and Paste Row, shared by every table.
    QStringList Row_Clipboard;

    bool projectOpen() const { return !Project_Folder.isEmpty(); }
    // Where language files are looked for, the user's own first.
    QStringList languageFolders() const
    {
        return shippedLanguageFolder.isEmpty() ? QStringList{Language_Folder}
                                               : QStringList{Language_Folder, shippedLanguageFolder};
    }
    QString settingsFile() const { return joinPath(Program_Folder, FileNames::Settings); }

    // Recomputes the project file paths from Project_Folder.
    void Set_Files();
};

} // namespace kalidor
