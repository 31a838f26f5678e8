#pragma once

#include <array>
#include <cstdint>

namespace kalidor {

// The device's general parameters, 620 bytes. The image's general block is a byte copy of it, so
// every offset here is part of the image format. Fields this configurator never changes keep the
// fixed values that Set_Default_Config writes.
class ConfigRecord {
public:
    static constexpr int Size = 620;
    // Bytes [0, SplitAt) and [SplitAt, Size) go to two places of the general block.
    static constexpr int SplitAt = 488;

    // Offsets of the fields the compiler fills.
    static constexpr int CAN_Baud_Rate = 0;          // u32, bit/s
    static constexpr int SNMP_Manager_IP = 40;       // 4 x u8, first octet first
    static constexpr int SNMP_Manager_SM = 44;       // 4 x u8
    static constexpr int SNMP_Manager_GAT = 48;      // 4 x u8; 255.255.255.255: no gateway
    static constexpr int CAN_Frame_Count = 112;      // u32
    static constexpr int CAN_Section_Address = 200;  // u32
    static constexpr int SNMP_Rule_Count = 364;      // u32
    static constexpr int SNMP_Section_Address = 368; // u32
    static constexpr int SNMP_Name_of_Station = 440; // 16 x u8, zero-filled
    static constexpr int StationNameSize = 16;

    // Every byte: the defaults, zero everywhere else (the station name included).
    void Set_Default_Config();

    void setU32(int offset, std::uint32_t value);
    void setU16(int offset, std::uint16_t value);
    void setByte(int offset, std::uint8_t value) { m_bytes[offset] = value; }
    std::uint32_t u32(int offset) const;
    std::uint8_t byte(int offset) const { return m_bytes[offset]; }

    const std::array<std::uint8_t, Size>& bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, Size> m_bytes{};
};

// One SNMP rule as the device reads it (36 bytes in the image). Each index is a string pool number
// (0: no text); the address beside it is filled in when the SNMP section is built.
struct SnmpRule {
    std::uint32_t Time = 0;
    std::uint32_t IP_Address = 0; // first octet in the most significant byte
    std::uint32_t Rule_Flags = 0;
    std::uint32_t Community_User_Address = 0;
    std::uint32_t Community_User_Index = 0;
    std::uint32_t Auth_Pass_Address = 0;
    std::uint32_t Auth_Pass_Index = 0;
    std::uint32_t Priv_Pass_Address = 0;
    std::uint32_t Priv_Pass_Index = 0;
    std::uint16_t Position = 0;
    std::uint8_t Conversion = 0;
    std::uint8_t Mode = 0;
    std::uint8_t Number_Bytes = 0;
    std::uint32_t OID_Address = 0;
    std::uint32_t OID_Index = 0;
};

// Rule_Flags bits.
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

constexpr std::uint16_t NoPosition = 0xFFFF;

// One CAN frame as the device reads it (32 bytes in the image).
struct CanFrame {
    std::uint32_t COB_ID = 0; // bit 31: 29-bit identifier
    std::uint32_t Time = 0;
    std::uint32_t TimeOut = 0;
    std::uint8_t Frame_Flags = 0;
    std::uint8_t Dim = 0;
    std::array<std::uint16_t, 8> Byte_Position{NoPosition, NoPosition, NoPosition, NoPosition,
                                               NoPosition, NoPosition, NoPosition, NoPosition};
};

constexpr std::uint32_t CanExtendedId = 0x80000000;

// Frame_Flags bits.
namespace CanFlag {
constexpr std::uint8_t Send = 0x01;
constexpr std::uint8_t OnChange = 0x02;
constexpr std::uint8_t OnTimer = 0x04;
constexpr std::uint8_t OnCommand = 0x08;
} // namespace CanFlag

} // namespace kalidor
