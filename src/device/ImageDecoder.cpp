/*
 * Checks that a byte array has the configuration image's exact length and unpacks it into a
 * DecodedImage. It reads the general record first, then the SNMP rule records and the CAN frame
 * records, as many as the general record's counts say but no more than each section holds.
 * Multi-byte fields come through getU32 and getU16, and the texts that SNMP records refer to are
 * looked up through textAt. The flag words can be turned into names with snmpFlagNames and
 * canFlagNames.
 */
#include "device/ImageDecoder.h"

#include "device/ImageLayout.h"

namespace kalidor {

namespace {

// Reads a zero-terminated text of the SNMP section, one byte per character.
DecodedImage::Text textAt(const std::uint8_t* image, std::uint32_t address, std::uint32_t sectionAddress)
{
    DecodedImage::Text text{address, std::nullopt};
    // An address is valid only from EmptyTextOffset into the section up to the section's end. Any
    // other address leaves the text as nullopt, with the address still recorded.
    const std::uint32_t first = sectionAddress + ImageLayout::EmptyTextOffset;
    const std::uint32_t end = sectionAddress + ImageLayout::SnmpSectionSize;
    if (address < first || address >= end)
        return text;
    QString characters;
    // The address becomes an offset from the section start, and reading stops at the first zero
    // byte; each byte becomes the character with that code.
    for (std::uint32_t at = address - sectionAddress; at < std::uint32_t(ImageLayout::SnmpSectionSize); ++at) {
        if (image[at] == 0) {
            text.text = characters;
            return text;
        }
        characters.append(QChar(image[at]));
    }
    return text; // no terminator before the section ends
}

template <typename Bits, std::size_t N>
QStringList setBitNames(Bits flags, const std::pair<Bits, const char*> (&names)[N])
{
    QStringList set;
    // Names come out in the table's order, and set bits with no entry in the table are left out.
    for (const auto& [bit, name] : names) {
        if (flags & bit)
            set.append(QString::fromLatin1(name));
    }
    return set;
}

} // namespace

Result<DecodedImage> decodeImage(const QByteArray& bytes)
{
    // Any other length is refused before any field is read.
    if (bytes.size() != ImageLayout::Length) {
        return Result<DecodedImage>::failure(
            QStringLiteral("not a configuration image: it has %1 bytes, an image has %2")
                .arg(bytes.size())
                .arg(ImageLayout::Length));
    }
    const auto* image = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::uint8_t* block = image + ImageLayout::GeneralBlockOffset;

    DecodedImage decoded;
    DecodedImage::General& general = decoded.general;
    general.canBitRate = getU32(block + GeneralRecord::CAN_Baud_Rate);
    for (int i = 0; i < 4; ++i) {
        general.address[std::size_t(i)] = block[GeneralRecord::SNMP_Manager_IP + i];
        general.mask[std::size_t(i)] = block[GeneralRecord::SNMP_Manager_SM + i];
        general.gateway[std::size_t(i)] = block[GeneralRecord::SNMP_Manager_GAT + i];
    }
    // The station name ends at its first zero byte or after StationNameSize characters, whichever
    // comes first.
    for (int i = 0; i < GeneralRecord::StationNameSize && block[GeneralRecord::SNMP_Name_of_Station + i] != 0; ++i)
        general.stationName.append(QChar(block[GeneralRecord::SNMP_Name_of_Station + i]));
    general.canFrameCount = getU32(block + GeneralRecord::CAN_Frame_Count);
    general.canSectionAddress = getU32(block + GeneralRecord::CAN_Section_Address);
    general.snmpRuleCount = getU32(block + GeneralRecord::SNMP_Rule_Count);
    general.snmpSectionAddress = getU32(block + GeneralRecord::SNMP_Section_Address);
    general.storedChecksum = getU32(block + ImageLayout::ChecksumOffset);
    // The computed checksum is the sum of every byte of the general block before the checksum
    // field. It is kept beside the stored one so a caller can compare the two.
    for (int i = 0; i < ImageLayout::ChecksumOffset; ++i)
        general.computedChecksum += block[i];

    // Texts are addressed from where the SNMP section is loaded: the start of the image.
    const std::uint32_t rules = std::min<std::uint32_t>(general.snmpRuleCount, ImageLayout::SnmpRecordCount);
    // The count is capped at the section's record count, so a wrong count in the image cannot make
    // the loop read past the SNMP section.
    for (std::uint32_t i = 0; i < rules; ++i) {
        const std::uint8_t* record = image + ImageLayout::SnmpSectionOffset + i * ImageLayout::SnmpRecordSize;
        DecodedImage::SnmpRule rule;
        // Rules and frames are numbered from 1 in record order.
        rule.number = int(i + 1);
        using namespace ImageLayout::SnmpRecordField;
        const auto text = [&](int field) { return textAt(image, getU32(record + field), ImageLayout::DeviceAddress); };
        rule.time = getU32(record + Time);
        rule.ipAddress = getU32(record + IP_Address);
        rule.flags = getU32(record + Rule_Flags);
        rule.communityOrUser = text(Community_User_Address);
        rule.authPass = text(Auth_Pass_Address);
        rule.privPass = text(Priv_Pass_Address);
        rule.position = getU16(record + Position);
        rule.conversion = record[Conversion];
        rule.mode = record[Mode];
        rule.numberBytes = record[Number_Bytes];
        rule.oid = text(OID_Address);
        decoded.snmpRules.append(rule);
    }

    // As with the rules, a frame count larger than the CAN section holds is capped.
    const std::uint32_t frames = std::min<std::uint32_t>(general.canFrameCount, ImageLayout::CanRecordCount);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::uint8_t* record = image + ImageLayout::CanSectionOffset + i * ImageLayout::CanRecordSize;
        DecodedImage::CanFrame frame;
        frame.number = int(i + 1);
        using namespace ImageLayout::CanRecordField;
        frame.cobId = getU32(record + COB_ID);
        frame.time = getU32(record + Time);
        frame.timeOut = getU32(record + TimeOut);
        frame.flags = record[Frame_Flags];
        frame.dim = record[Dim];
        for (int k = 0; k < 8; ++k)
            frame.positions[std::size_t(k)] = getU16(record + Byte_Position + 2 * k);
        decoded.canFrames.append(frame);
    }
    return Result<DecodedImage>::success(decoded);
}

QStringList snmpFlagNames(std::uint32_t flags)
{
    static const std::pair<std::uint32_t, const char*> names[] = {
        {SnmpFlag::OnChange, "on-change"},
        {SnmpFlag::OnCommand, "on-command"},
        {SnmpFlag::OnTimer, "on-timer"},
        {SnmpFlag::Integer, "integer"},
        {SnmpFlag::Version1, "version-1"},
        {SnmpFlag::Version2, "version-2"},
        {SnmpFlag::Version3, "version-3"},
        {SnmpFlag::CancelData, "cancel-data"},
        {SnmpFlag::Authentication, "auth"},
        {SnmpFlag::Privacy, "priv"},
        {SnmpFlag::MD5, "md5"},
        {SnmpFlag::SHA, "sha"},
        {SnmpFlag::DES, "des"},
        {SnmpFlag::AES, "aes"},
    };
    return setBitNames(flags, names);
}

QStringList canFlagNames(std::uint8_t flags)
{
    static const std::pair<std::uint8_t, const char*> names[] = {
        {CanFlag::Send, "send"},
        {CanFlag::OnChange, "on-change"},
        {CanFlag::OnTimer, "on-timer"},
        {CanFlag::OnCommand, "on-command"},
    };
    return setBitNames(flags, names);
}

} // namespace kalidor
