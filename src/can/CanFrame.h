#pragma once

#include "device/ImageLayout.h"

#include <array>
#include <cstdint>

namespace kalidor {

// One CAN frame as the device reads it (a 32-byte record of the image).
struct CanFrame {
    std::uint32_t cobId = 0; // bit 31: 29-bit identifier
    std::uint32_t time = 0;
    std::uint32_t timeOut = 0;
    std::uint8_t flags = 0; // CanFlag bits
    std::uint8_t dim = 0;
    std::array<std::uint16_t, 8> bytePositions{NoPosition, NoPosition, NoPosition, NoPosition,
                                               NoPosition, NoPosition, NoPosition, NoPosition};
};

} // namespace kalidor
