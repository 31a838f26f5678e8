#pragma once

#include "common/Paths.h"
#include "device/DeviceDefaults.h"
#include "lang/LanguageFile.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kalidor {

inline const QString DefaultIpAddress = DeviceDefaults::addressText();

inline const QString WindowTitle = QStringLiteral("Velmor - Configurator TQ3804 - CAN / SNMP Manager ");
inline const QString SoftwareCode = QStringLiteral("TQ3804");
inline const QString SoftwareDescription = QStringLiteral("CAN / SNMP Manager - Converter");

// The MIBS folders of the programs' folder and of the data folder, each once.
inline QStringList mibFoldersOf(const QString& executableFolder, const QString& dataFolder)
{
    QStringList folders;
    for (const QString& base : {executableFolder, dataFolder}) {
        const QString folder = joinPath(base, FileNames::Mibs);
        if (!base.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

// The values every part of the program shares for the whole run. One instance is made by the
// program entry (or by a test) and handed to whatever needs it; it is used on the GUI thread only.
struct ProgramState {
    TextTable texts;

    QString programFolder;
    QString masterFolder;
    QString projectsFolder;
    QString languageFolder;
    // Installed programs: the folder of the programs themselves, and of the language files they
    // were shipped with (read-only; the user's own files in languageFolder win).
    QString executableFolder;
    QString shippedLanguageFolder;

    // The last chosen project. It is kept even when its folder is gone, and saved again.
    QString projectName;
    // The open project's folder; empty while no project is open.
    QString projectFolder;

    QString parGenFile;
    QString snmpRulesFile;
    QString receiveFramesFile;
    QString sendFramesFile;

    QString windowTitle = WindowTitle;
    QString softwareCode = SoftwareCode;
    QString softwareDescription = SoftwareDescription;

    QString lastDeviceAddress = DefaultIpAddress;
    int updateOption = 0; // 0 firmware + configuration, 1 firmware, 2 configuration
    bool readBack = false;

    QString languageName = DefaultLanguageName;
    QString languageVersion = NoLanguageVersion;
    // The locale the language file names (empty: the system's); Qt's own texts follow it.
    QString languageLocale;

    bool internetEnabled = false;
    bool updateCheckAllowed = false;
    bool enterJumpEnabled = false;
    bool doubleClickAutoSize = false;

    // The projects opened last, newest first, at most MaxRecentProjects.
    QStringList recentProjects;

    // Where the user last left each resizable dialog, by its object name: x, y, width, height.
    QMap<QString, QRect> windowGeometries;

    // The SNMP engine ID of Kalidor's version-3 traps, made once (keptSnmpEngineId) and kept.
    QByteArray snmpEngineId;
    // Where the settings file that could not be read at the start was kept; empty once a new one
    // was saved. A failed save puts it back.
    QString settingsKeptAs;

    // The row held by the rule tables' Copy Row and Paste Row, shared by every table.
    QStringList rowClipboard;

    bool projectOpen() const { return !projectFolder.isEmpty(); }
    // Where language files are looked for, the user's own first.
    QStringList languageFolders() const
    {
        return shippedLanguageFolder.isEmpty() ? QStringList{languageFolder}
                                               : QStringList{languageFolder, shippedLanguageFolder};
    }
    QString settingsFile() const { return joinPath(programFolder, FileNames::Settings); }
    // Where MIB files are read from: beside the programs, and in the user's data folder.
    QStringList mibFolders() const { return mibFoldersOf(executableFolder, programFolder); }

    // Recomputes the project file paths from projectFolder.
    void setProjectFiles();
};

} // namespace kalidor
