#pragma once

#include "device/ImageLayout.h"

#include <array>
#include <cstdint>

namespace kalidor {

// The device's general parameters (GeneralRecord::Size bytes, offsets in GeneralRecord). The
// image's general block is a byte copy of it. Fields this configurator never changes keep the fixed
// values that setDefaults writes.
class ConfigRecord {
public:
    // Every byte: the defaults, zero everywhere else (the station name included).
    void setDefaults();

    void setU32(int offset, std::uint32_t value);
    void setU16(int offset, std::uint16_t value);
    void setByte(int offset, std::uint8_t value) { m_bytes[offset] = value; }
    std::uint32_t u32(int offset) const;
    std::uint8_t byte(int offset) const { return m_bytes[offset]; }

    const std::array<std::uint8_t, GeneralRecord::Size>& bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, GeneralRecord::Size> m_bytes{};
};

} // namespace kalidor
