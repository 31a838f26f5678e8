#pragma once

#include "device/CanBitRates.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kalidor {

// What the device's general record holds before a project sets anything: the image of a project
// without ParGen.xml carries these, and the Update Device dialog first offers this address.
namespace DeviceDefaults {
constexpr std::array<std::uint8_t, 4> Address{192, 168, 2, 205};
constexpr std::array<std::uint8_t, 4> Mask{255, 255, 255, 0};
constexpr std::uint32_t CanBitRate = CanBitRates[5].bitsPerSecond; // 125K
static_assert(CanBitRate == 125000);
// A bit-rate index outside the list: the device then runs at 250 kbit/s.
constexpr std::uint32_t OutOfListCanBitRate = CanBitRates[6].bitsPerSecond; // 250K
static_assert(OutOfListCanBitRate == 250000);

inline QString addressText()
{
    return QStringLiteral("%1.%2.%3.%4").arg(Address[0]).arg(Address[1]).arg(Address[2]).arg(Address[3]);
}
inline QString canBitRateText()
{
    return QStringLiteral("%1 kbit/s").arg(CanBitRate / 1000);
}
} // namespace DeviceDefaults

} // namespace kalidor
