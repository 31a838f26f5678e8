#pragma once

#include "device/ImageLayout.h"

#include <cstdint>

namespace kalidor {

// One SNMP rule as the device reads it (a 36-byte record of the image). Its texts are numbers of
// the rule set's string pool (0: no text); their device addresses follow when the image is laid
// out.
struct SnmpRule {
    std::uint32_t time = 0;
    std::uint32_t ipAddress = 0; // first octet in the most significant byte
    std::uint32_t flags = 0;     // SnmpFlag bits
    int communityOrUser = 0;
    int authPass = 0;
    int privPass = 0;
    int oid = 0;
    std::uint16_t position = 0;
    std::uint8_t conversion = 0;
    SnmpMode mode = SnmpMode::Get;
    std::uint8_t numberBytes = 0;
};

} // namespace kalidor
