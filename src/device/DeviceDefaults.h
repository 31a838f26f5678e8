#pragma once

#include "device/CanBitRates.h"
#include "device/Ipv4Text.h"

#include <QString>

#include <cstdint>

namespace kalidor {

namespace DeviceDefaults {
// What the device's general record holds before a project sets anything: the image of a project
// without ParGen.xml carries these, and the Update Device dialog first offers this address.
constexpr Ipv4Octets Address{192, 168, 2, 205};
constexpr Ipv4Octets Mask{255, 255, 255, 0};
constexpr std::uint32_t CanBitRate = CanBitRates[5].bitsPerSecond; // 125K
static_assert(CanBitRate == 125000);
// A bit-rate index outside the list: the device then runs at 250 kbit/s.
constexpr std::uint32_t OutOfListCanBitRate = CanBitRates[6].bitsPerSecond; // 250K
static_assert(OutOfListCanBitRate == 250000);

// What ParGen.xml reads as when an address element is missing or no integer (the mask falls back
// to Mask): the dialog shows these and the image gets them.
constexpr Ipv4Octets FileAddress{192, 168, 0, 10};
constexpr Ipv4Octets FileGateway{192, 168, 0, 1};

// What the Communication dialog's address fields show until it has read a ParGen.xml once.
constexpr Ipv4Octets DialogAddress{192, 168, 0, 5};

// 255.255.255.255 in the gateway field of the general record: the device uses no gateway.
constexpr Ipv4Octets NoGateway{255, 255, 255, 255};

inline QString addressText()
{
    return dottedIpv4(Address);
}
inline QString canBitRateText()
{
    return QStringLiteral("%1 kbit/s").arg(CanBitRate / 1000);
}
} // namespace DeviceDefaults

// The values an SNMP rule record gets for a column its row lacks (an attribute missing from the
// file) or holds no integer for.
namespace SnmpRuleDefaults {
inline const QString Community = QStringLiteral("gendol");
inline const QString User = QStringLiteral("admin");
inline const QString AuthPass = QStringLiteral("Kelmbrixoted");
inline const QString PrivPass = QStringLiteral("Tanqulombide");
constexpr int Version = 1;
constexpr int Time = 1000; // ms
constexpr int Position = 0;
constexpr int NumberBytes = 1;
} // namespace SnmpRuleDefaults

// The same for a CAN frame record.
namespace CanFrameDefaults {
constexpr int CobId = 0;
constexpr int Dim = 8;
constexpr int Time = 0;    // ms, a sent frame's period
constexpr int TimeOut = 0; // ms, a received frame's time-out
} // namespace CanFrameDefaults

} // namespace kalidor
