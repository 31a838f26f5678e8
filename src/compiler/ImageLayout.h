#pragma once

#include <cstdint>

namespace kalidor {

// The configuration image the device runs on: the SNMP section, the general block and the CAN
// section, back to back. The updater loads it at device address 0x58000, so an image offset o is
// device address 0x58000 + o; the device finds each part at a fixed address.
namespace ImageLayout {
constexpr std::uint32_t DeviceAddress = 0x58000;
constexpr int BufferSize = 262144;

constexpr int SnmpSectionOffset = 0x00000;
constexpr int SnmpSectionSize = 0x10000;
constexpr int SnmpRecordSize = 36;
constexpr int SnmpRecordCount = 512;
constexpr int EmptyTextOffset = 0x4800;                     // within the section: the zero byte of every missing text
constexpr int FirstTextOffset = 0x4801;                     // within the section: where the pool texts start
constexpr int TextRoom = SnmpSectionSize - FirstTextOffset; // 47103 bytes, terminators included

constexpr int GeneralBlockOffset = 0x10000;
constexpr int GeneralBlockSize = 0x800;
constexpr int ChecksumOffset = 2044; // within the block

constexpr int CanSectionOffset = 0x10800;
constexpr int CanRecordSize = 32;
constexpr int CanRecordCount = 896;
constexpr std::uint32_t CanSectionAddress = DeviceAddress + CanSectionOffset; // 0x68800

constexpr int Length = CanSectionOffset + CanRecordSize * CanRecordCount; // 96256
static_assert(Length == 96256);
static_assert(SnmpRecordSize * SnmpRecordCount == EmptyTextOffset);
static_assert(GeneralBlockOffset + GeneralBlockSize == CanSectionOffset);
} // namespace ImageLayout

// Little-endian access to image and record bytes.
inline void putU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}
inline void putU32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}
inline std::uint16_t getU16(const std::uint8_t* at)
{
    return std::uint16_t(at[0] | (at[1] << 8));
}
inline std::uint32_t getU32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}

} // namespace kalidor
