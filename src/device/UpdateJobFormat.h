#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// The updater's job file, Ethernet_Update.xml: Kalidor writes it, the updater reads it. The
// element names are the updater's own.
namespace UpdateJobFormat {
inline const QString FileName = QStringLiteral("Ethernet_Update.xml");
inline const QString Root = QStringLiteral("Ethernet_Update");
inline const QString Operation = QStringLiteral("Operation");
// The elements the updater's check reads by name.
inline const QString DeviceAddress = QStringLiteral("IP_Address_Dev");
inline const QString ApplicationPort = QStringLiteral("Application_Port");
inline const QString BootPort = QStringLiteral("Boot_Port");
inline const QString BootPortSec = QStringLiteral("Boot_Port_Sec");
inline const QString Operations = QStringLiteral("Operations");
inline const QString OperationFile = QStringLiteral("Ope_FileName");
inline const QString OperationStart = QStringLiteral("Ope_Start_Address");
inline const QString OperationBankType = QStringLiteral("Ope_Bank_Type");
inline const QString OperationReadBack = QStringLiteral("Ope_Read_Back");
// The job's elements under the root, in the order they are written.
inline const QStringList JobElements{QStringLiteral("Version"),
                                     QStringLiteral("Title"),
                                     DeviceAddress,
                                     ApplicationPort,
                                     BootPort,
                                     BootPortSec,
                                     QStringLiteral("Address_Protection"),
                                     QStringLiteral("Protections"),
                                     Operations};
// The elements of one operation, in the order they are written.
inline const QStringList OperationElements{QStringLiteral("Ope_Protection_Enabled"),
                                           QStringLiteral("Ope_GoToBoot_Before"),
                                           QStringLiteral("Ope_GoToApp_Before"),
                                           QStringLiteral("Ope_IP_Address"),
                                           QStringLiteral("Ope_Port"),
                                           QStringLiteral("Ope_Port_Sec"),
                                           QStringLiteral("Ope_Erase_Memory"),
                                           OperationFile,
                                           OperationStart,
                                           QStringLiteral("Ope_Memory_Type"),
                                           OperationBankType,
                                           OperationReadBack,
                                           QStringLiteral("Ope_Write_CSS"),
                                           QStringLiteral("Ope_Address_CSS"),
                                           QStringLiteral("Ope_Command_CSS"),
                                           QStringLiteral("Ope_GoToApp_After")};
} // namespace UpdateJobFormat

} // namespace kalidor
