#pragma once

#include "common/Result.h"
#include "common/XmlElement.h"
#include "device/CanBitRates.h"
#include "device/DeviceDefaults.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kalidor {

// Element names of ParGen.xml, of its one reading (commParamsOf) and its writer.
namespace ParGenElement {
inline const QString Root = QStringLiteral("Par_Gen");
inline const std::array<QString, 4> Address{QStringLiteral("SNMP_Manager_IP1"), QStringLiteral("SNMP_Manager_IP2"),
                                            QStringLiteral("SNMP_Manager_IP3"), QStringLiteral("SNMP_Manager_IP4")};
inline const std::array<QString, 4> Mask{QStringLiteral("SNMP_Manager_SM1"), QStringLiteral("SNMP_Manager_SM2"),
                                         QStringLiteral("SNMP_Manager_SM3"), QStringLiteral("SNMP_Manager_SM4")};
inline const std::array<QString, 4> Gateway{QStringLiteral("SNMP_Manager_GAT1"), QStringLiteral("SNMP_Manager_GAT2"),
                                            QStringLiteral("SNMP_Manager_GAT3"), QStringLiteral("SNMP_Manager_GAT4")};
inline const QString GatewayEnabled = QStringLiteral("SNMP_Manager_EN_GAT");
inline const QString StationName = QStringLiteral("SNMP_Name_of_Station");
inline const QString CanBaudRate = QStringLiteral("CAN_BAUDRATE");
} // namespace ParGenElement

// The communication parameters of a project as the dialog holds them: texts as typed, the gateway
// switch and the index of the CAN bit rate. A new record holds what ParGen.xml reads as when its
// elements are missing; a project without the file compiles with the device's own defaults
// (DeviceDefaults::Address, DeviceDefaults::CanBitRate) instead.
struct CommParams {
    std::array<QString, 4> address = octetTexts(DeviceDefaults::FileAddress);
    std::array<QString, 4> mask = octetTexts(DeviceDefaults::Mask);
    std::array<QString, 4> gateway = octetTexts(DeviceDefaults::FileGateway);
    bool gatewayEnabled = false;
    QString stationName = QStringLiteral("devicename1");
    int canBitRateIndex = DefaultCanBitRateIndex; // not range-checked: a hand-edited file may hold any integer
    // Elements of the file whose text is not of their kind (a gateway switch other than "0" or "1",
    // a bit rate that is no integer): the dialog and the compiler would read them differently.
    QStringList unreadableElements;

    bool operator==(const CommParams&) const = default;
};

// Reads ParGen.xml as the communication dialog does: each element on its own, a missing one
// taking its default; the gateway is on only for the text "1". Elements whose text is not of
// their kind are listed in unreadableElements. A missing file gives the defaults;
// a file that cannot be read or parsed gives an error naming it.
Result<CommParams> readCommParamsFile(const QString& path);
// The same from a document already parsed (nullopt: no file, the defaults).
CommParams commParamsOf(const std::optional<XmlElement>& document);

// The bytes of ParGen.xml for `params`: the fifteen elements in their fixed order, then the
// version comment.
QByteArray commParamsFileContent(const CommParams& params);

Status writeCommParamsFile(const QString& path, const CommParams& params);

} // namespace kalidor
