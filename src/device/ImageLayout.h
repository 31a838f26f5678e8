#pragma once

#include <cstdint>

namespace kalidor {

// The configuration image the device runs on: the SNMP section, the general block and the CAN
// section, back to back. The updater loads it at device address 0x58000, so an image offset o is
// device address 0x58000 + o; the device finds each part at a fixed address.
namespace ImageLayout {
constexpr std::uint32_t DeviceAddress = 0x58000;

constexpr int SnmpSectionOffset = 0x00000;
constexpr int SnmpSectionSize = 0x10000;
constexpr int SnmpRecordSize = 36;
constexpr int SnmpRecordCount = 512;
constexpr int EmptyTextOffset = 0x4800;              // within the section: the zero byte of every missing text
constexpr int FirstTextOffset = EmptyTextOffset + 1; // within the section: where the pool texts start
// Room for the texts of all rules (community names, users, pass phrases, OIDs): the zero byte every
// missing text points at, then each distinct text with its zero byte. 47104 bytes.
constexpr int SnmpTextRoom = SnmpSectionSize - EmptyTextOffset;
constexpr int TextRoom = SnmpTextRoom - 1; // 47103 bytes for the pool texts, terminators included

constexpr int GeneralBlockOffset = 0x10000;
constexpr int GeneralBlockSize = 0x800;
constexpr int ChecksumOffset = 2044; // within the block

constexpr int CanSectionOffset = 0x10800;
constexpr int CanRecordSize = 32;
// The enabled received frames, then the enabled sent ones, back to back; the records after them
// stay unused.
constexpr int CanRecordCount = 896;
constexpr std::uint32_t CanSectionAddress = DeviceAddress + CanSectionOffset; // 0x68800

constexpr int Length = CanSectionOffset + CanRecordSize * CanRecordCount; // 96256
static_assert(Length == 96256);
static_assert(SnmpRecordSize * SnmpRecordCount == EmptyTextOffset);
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

// The general parameters record (GeneralRecord::Size bytes): the general block holds bytes
// [0, SplitAt) at its start and [SplitAt, Size) right before the checksum, zeros between.
namespace GeneralRecord {
constexpr int Size = 620;
constexpr int SplitAt = 488;
constexpr int CAN_Baud_Rate = 0;          // u32, bit/s
constexpr int SNMP_Manager_IP = 40;       // 4 x u8, first octet first
constexpr int SNMP_Manager_SM = 44;       // 4 x u8
constexpr int SNMP_Manager_GAT = 48;      // 4 x u8; DeviceDefaults::NoGateway: no gateway
constexpr int CAN_Frame_Count = 112;      // u32
constexpr int CAN_Section_Address = 200;  // u32
constexpr int SNMP_Rule_Count = 364;      // u32
constexpr int SNMP_Section_Address = 368; // u32
constexpr int SNMP_Name_of_Station = 440; // 16 x u8, zero-filled
constexpr int StationNameSize = 16;

// Fields the device defines that this configurator never changes: every image carries them with
// these values (every other byte of the record not named here is zero by default).
struct FixedField {
    int offset;
    int width; // 2 or 4 bytes
    std::uint32_t value;
};
inline constexpr FixedField FixedFields[] = {
    {12, 4, 9600}, {16, 2, 8}, {52, 2, 10000}, {54, 2, 10001}, {56, 2, 10001}, {60, 4, 9600}, {64, 2, 8},
};
} // namespace GeneralRecord
static_assert(GeneralRecord::Size <= ImageLayout::ChecksumOffset);

// Rule_Flags bits of an SNMP rule record.
namespace SnmpFlag {
constexpr std::uint32_t OnChange = 0x00000001;
constexpr std::uint32_t OnCommand = 0x00000002;
constexpr std::uint32_t OnTimer = 0x00000004;
constexpr std::uint32_t Integer = 0x00000008;
constexpr std::uint32_t Version1 = 0x00000010;
constexpr std::uint32_t Version2 = 0x00000020;
constexpr std::uint32_t Version3 = 0x00000040;
constexpr std::uint32_t CancelData = 0x00000080;
constexpr std::uint32_t Authentication = 0x00001000;
constexpr std::uint32_t Privacy = 0x00002000;
constexpr std::uint32_t MD5 = 0x00004000;
constexpr std::uint32_t SHA = 0x00008000;
constexpr std::uint32_t DES = 0x00010000;
constexpr std::uint32_t AES = 0x00020000;
} // namespace SnmpFlag

// The Mode byte of an SNMP rule record: what the device does with the rule.
enum class SnmpMode : std::uint8_t { Get = 0, Set = 1, Trap = 2 };

// Frame_Flags bits of a CAN frame record.
namespace CanFlag {
constexpr std::uint8_t Send = 0x01;
constexpr std::uint8_t OnChange = 0x02;
constexpr std::uint8_t OnTimer = 0x04;
constexpr std::uint8_t OnCommand = 0x08;
} // namespace CanFlag

// A data byte of a frame that has no data-array position.
constexpr std::uint16_t NoPosition = 0xFFFF;
// Bit 31 of a frame's COB_ID: a 29-bit identifier.
constexpr std::uint32_t CanExtendedId = 0x80000000;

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
