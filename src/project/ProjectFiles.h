#pragma once

#include "common/Result.h"

#include <QString>

namespace kalidor {

// Names of the folders and files the program keeps; the devices and the updater rely on them.
namespace FileNames {
inline const QString Master = QStringLiteral("MASTER");
inline const QString Projects = QStringLiteral("PROJECTS");
inline const QString Language = QStringLiteral("LANGUAGE");
inline const QString Mibs = QStringLiteral("MIBS");
inline const QString Settings = QStringLiteral("Kalidor.xml");
inline const QString ParGen = QStringLiteral("ParGen.xml");
inline const QString SnmpManager = QStringLiteral("SNMP_Manager.xml");
inline const QString CanReceiveFrames = QStringLiteral("CAN_Rec_Frames.xml");
inline const QString CanSendFrames = QStringLiteral("CAN_Send_Frames.xml");
inline const QString Bin = QStringLiteral("bin");
inline const QString BankFile = QStringLiteral("bank.bin");
} // namespace FileNames

// The four files of a project, each written by its dialog and read by the compiler. Any of them
// may be missing.
struct ProjectFiles {
    QString parGen;
    QString snmpManager;
    QString canReceive;
    QString canSend;

    static ProjectFiles inFolder(const QString& projectFolder);
};

// Where Update Device writes the image: the project's bin folder.
QString bankFilePath(const QString& projectFolder);

// The image's path once the project's bin folder is known to be a real folder of the project
// (created when missing); a bin that is a link or no folder is an error naming it.
Result<QString> prepareBankFile(const QString& projectFolder);

} // namespace kalidor
