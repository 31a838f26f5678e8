#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kalidor {

// The CAN bit rates the device offers, by the index stored in ParGen.xml.
struct CanBitRate {
    const char* label;
    std::uint32_t bitsPerSecond;
};

inline constexpr std::array<CanBitRate, 10> CanBitRates{{
    {"10K", 10000},
    {"20K", 20000},
    {"50K", 50000},
    {"62.5K", 62500},
    {"100K", 100000},
    {"125K", 125000},
    {"250K", 250000},
    {"500K", 500000},
    {"800K", 800000},
    {"1000K", 1000000},
}};

// The index ParGen.xml falls back to when its bit rate is missing or no integer: 1000K.
inline constexpr int DefaultCanBitRateIndex = 9;

} // namespace kalidor
