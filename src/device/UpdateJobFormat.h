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
// The job's elements under the root, in the order they are written.
inline const QStringList JobElements{QStringLiteral("Version"),
                                     QStringLiteral("Title"),
                                     QStringLiteral("IP_Address_Dev"),
                                     QStringLiteral("Application_Port"),
                                     QStringLiteral("Boot_Port"),
                                     QStringLiteral("Boot_Port_Sec"),
                                     QStringLiteral("Address_Protection"),
                                     QStringLiteral("Protections"),
                                     QStringLiteral("Operations")};
// The elements of one operation, in the order they are written.
inline const QStringList OperationElements{QStringLiteral("Ope_Protection_Enabled"),
                                           QStringLiteral("Ope_GoToBoot_Before"),
                                           QStringLiteral("Ope_GoToApp_Before"),
                                           QStringLiteral("Ope_IP_Address"),
                                           QStringLiteral("Ope_Port"),
                                           QStringLiteral("Ope_Port_Sec"),
                                           QStringLiteral("Ope_Erase_Memory"),
                                           QStringLiteral("Ope_FileName"),
                                           QStringLiteral("Ope_Start_Address"),
                                           QStringLiteral("Ope_Memory_Type"),
                                           QStringLiteral("Ope_Bank_Type"),
                                           QStringLiteral("Ope_Read_Back"),
                                           QStringLiteral("Ope_Write_CSS"),
                                           QStringLiteral("Ope_Address_CSS"),
                                           QStringLiteral("Ope_Command_CSS"),
                                           QStringLiteral("Ope_GoToApp_After")};
} // namespace UpdateJobFormat

} // namespace kalidor
