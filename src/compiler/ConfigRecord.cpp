/*
 * Gives ConfigRecord its default contents and typed access to its byte array. setDefaults zeroes
 * every byte, then writes the default bit rate, each fixed field at its width, and the default
 * address, mask and no-gateway bytes. The setters and u32 convert values at a byte offset through
 * putU32, putU16 and getU32; offsets are not checked against the record's size.
 */
#include "compiler/ConfigRecord.h"

#include "device/DeviceDefaults.h"
#include "device/ImageLayout.h"

namespace kalidor {

void ConfigRecord::setDefaults()
{
    m_bytes.fill(0);
    setU32(GeneralRecord::CAN_Baud_Rate, DeviceDefaults::CanBitRate);
    // A field of width 4 is written as 32 bits. Any other width is written as 16 bits, with the
    // value cut to its low 16 bits.
    for (const GeneralRecord::FixedField& field : GeneralRecord::FixedFields) {
        if (field.width == 4)
            setU32(field.offset, field.value);
        else
            setU16(field.offset, std::uint16_t(field.value));
    }
    // Runs after the fixed fields, so these address bytes win if a fixed field overlaps them.
    for (std::size_t i = 0; i < 4; ++i) {
        setByte(GeneralRecord::SNMP_Manager_IP + int(i), DeviceDefaults::Address[i]);
        setByte(GeneralRecord::SNMP_Manager_SM + int(i), DeviceDefaults::Mask[i]);
        setByte(GeneralRecord::SNMP_Manager_GAT + int(i), DeviceDefaults::NoGateway[i]);
    }
}

void ConfigRecord::setU32(int offset, std::uint32_t value)
{
    putU32(m_bytes.data() + offset, value);
}

void ConfigRecord::setU16(int offset, std::uint16_t value)
{
    putU16(m_bytes.data() + offset, value);
}

std::uint32_t ConfigRecord::u32(int offset) const
{
    return getU32(m_bytes.data() + offset);
}

} // namespace kalidor
