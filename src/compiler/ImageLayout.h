#pragma once

#include "snmp/SnmpRulesFile.h"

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
constexpr int EmptyTextOffset = 0x4800;              // within the section: the zero byte of every missing text
constexpr int FirstTextOffset = EmptyTextOffset + 1; // within the section: where the pool texts start
constexpr int TextRoom = SnmpTextRoom - 1;           // 47103 bytes for the pool texts, terminators included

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
static_assert(EmptyTextOffset + SnmpTextRoom == SnmpSectionSize);
static_assert(GeneralBlockOffset + GeneralBlockSize == CanSectionOffset);

// The fields of one SNMP rule record (SnmpRecordSize bytes), by byte offset; the writer and the
// decoder both use them. Bytes 26, 27 and 31 stay zero.
namespace SnmpRecordField {
constexpr int Time = 0;                    // u32, milliseconds
constexpr int IP_Address = 4;              // u32, first octet in the most significant byte
constexpr int Rule_Flags = 8;              // u32, SnmpFlag bits
constexpr int Community_User_Address = 12; // u32, device address of a zero-terminated text
constexpr int Auth_Pass_Address = 16;      // u32, likewise
constexpr int Priv_Pass_Address = 20;      // u32, likewise
constexpr int Position = 24;               // u16
constexpr int Conversion = 28;             // u8
constexpr int Mode = 29;                   // u8
constexpr int Number_Bytes = 30;           // u8
constexpr int OID_Address = 32;            // u32, device address of a zero-terminated text
static_assert(OID_Address + 4 == SnmpRecordSize);
} // namespace SnmpRecordField

// The fields of one CAN frame record (CanRecordSize bytes), by byte offset. Bytes 12 and 15 stay
// zero.
namespace CanRecordField {
constexpr int COB_ID = 0;         // u32, bit 31 set for a 29-bit identifier
constexpr int Time = 4;           // u32, milliseconds
constexpr int TimeOut = 8;        // u32, milliseconds
constexpr int Frame_Flags = 13;   // u8, CanFlag bits
constexpr int Dim = 14;           // u8
constexpr int Byte_Position = 16; // 8 x u16, one data-array position per data byte
static_assert(Byte_Position + 8 * 2 == CanRecordSize);
} // namespace CanRecordField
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
