/*
 * Lays out the configuration image from the loaders' values into a zero-filled array at the fixed
 * offsets of ImageLayout. textAddresses gives the device address of each pool text;
 * writeSnmpSection uses those addresses in the rule records, then copies the texts after the
 * records in the same order, so each pointer hits its text. writeGeneralBlock fills in the counts
 * and section addresses on its own copy of the communication record, splits the record around a
 * zero gap and adds the checksum. writeCanSection writes one record per frame and default frames
 * for the rest.
 */
#include "compiler/ImageBuilder.h"

#include "device/ImageLayout.h"

#include <algorithm>

namespace kalidor {

namespace {

// The device address of every pool text: text k lies right after the characters and terminator
// of text k - 1; number 0 (no text) is the zero byte before the first.
std::vector<std::uint32_t> textAddresses(const StringPool& pool)
{
    // One entry more than the pool's count, so that text number 0 has an entry: the empty text.
    std::vector<std::uint32_t> addresses(std::size_t(pool.count()) + 1);
    addresses[0] = ImageLayout::DeviceAddress + ImageLayout::EmptyTextOffset;
    std::uint32_t next = ImageLayout::DeviceAddress + ImageLayout::FirstTextOffset;
    for (int number = 1; number <= pool.count(); ++number) {
        addresses[std::size_t(number)] = next;
        // Each text takes its characters plus one terminator. If text 1 is "ab", it lies at
        // DeviceAddress + FirstTextOffset and text 2 three bytes later.
        next += std::uint32_t(pool.text(number).size()) + 1;
    }
    return addresses;
}

void writeSnmpSection(std::uint8_t* section, const SnmpRuleSet& snmp)
{
    // These asserts only act in debug builds. The loaders must keep the rules and texts within the
    // section.
    Q_ASSERT(int(snmp.rules.size()) <= ImageLayout::SnmpRecordCount);
    Q_ASSERT(snmp.pool.byteSize() <= ImageLayout::TextRoom);
    const std::vector<std::uint32_t> addresses = textAddresses(snmp.pool);
    // Records past the last rule point at the empty text, as a rule without texts would.
    for (int i = 0; i < ImageLayout::SnmpRecordCount; ++i) {
        const SnmpRule rule = i < int(snmp.rules.size()) ? snmp.rules[std::size_t(i)] : SnmpRule{};
        std::uint8_t* record = section + i * ImageLayout::SnmpRecordSize;
        using namespace ImageLayout::SnmpRecordField;
        putU32(record + Time, rule.time);
        putU32(record + IP_Address, rule.ipAddress);
        putU32(record + Rule_Flags, rule.flags);
        // A rule's text numbers index the address table, so each must lie between 0 and the pool's
        // count.
        putU32(record + Community_User_Address, addresses[std::size_t(rule.communityOrUser)]);
        putU32(record + Auth_Pass_Address, addresses[std::size_t(rule.authPass)]);
        putU32(record + Priv_Pass_Address, addresses[std::size_t(rule.privPass)]);
        putU16(record + Position, rule.position);
        record[Conversion] = rule.conversion;
        record[Mode] = std::uint8_t(rule.mode);
        record[Number_Bytes] = rule.numberBytes;
        putU32(record + OID_Address, addresses[std::size_t(rule.oid)]);
    }
    // Same order and start as textAddresses, which is what makes the record pointers match. The
    // empty text at EmptyTextOffset gets no write: it relies on the zero-filled buffer.
    int at = ImageLayout::FirstTextOffset;
    for (int number = 1; number <= snmp.pool.count(); ++number) {
        for (const QChar c : snmp.pool.text(number))
            section[at++] = std::uint8_t(c.unicode()); // one byte per character: its low 8 bits
        section[at++] = 0;
    }
}

// The record is taken by value, so the counts and addresses written here do not change the
// caller's record.
void writeGeneralBlock(std::uint8_t* block, ConfigRecord record, int rules, int frames)
{
    record.setU32(GeneralRecord::SNMP_Rule_Count, std::uint32_t(rules));
    // The section address is DeviceAddress itself, the base textAddresses measures the text
    // offsets from.
    record.setU32(GeneralRecord::SNMP_Section_Address, ImageLayout::DeviceAddress);
    record.setU32(GeneralRecord::CAN_Frame_Count, std::uint32_t(frames));
    record.setU32(GeneralRecord::CAN_Section_Address, ImageLayout::CanSectionAddress);
    // The record's tail sits right before the checksum; the bytes between stay zero.
    constexpr int tailAt = ImageLayout::ChecksumOffset - (GeneralRecord::Size - GeneralRecord::SplitAt);
    const auto& bytes = record.bytes();
    std::copy(bytes.begin(), bytes.begin() + GeneralRecord::SplitAt, block);
    std::copy(bytes.begin() + GeneralRecord::SplitAt, bytes.end(), block + tailAt);
    // Covers every record byte, head and tail, but not the gap. The sum is 32-bit unsigned and
    // wraps.
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    putU32(block + ImageLayout::ChecksumOffset, sum);
}

void writeCanSection(std::uint8_t* section, const std::vector<CanFrame>& frames)
{
    Q_ASSERT(int(frames.size()) <= ImageLayout::CanRecordCount);
    for (int i = 0; i < ImageLayout::CanRecordCount; ++i) {
        // Slots past the last frame get a default-constructed frame.
        const CanFrame frame = i < int(frames.size()) ? frames[std::size_t(i)] : CanFrame{};
        std::uint8_t* record = section + i * ImageLayout::CanRecordSize;
        using namespace ImageLayout::CanRecordField;
        putU32(record + COB_ID, frame.cobId);
        putU32(record + Time, frame.time);
        putU32(record + TimeOut, frame.timeOut);
        record[Frame_Flags] = frame.flags;
        record[Dim] = frame.dim;
        for (int k = 0; k < 8; ++k)
            putU16(record + Byte_Position + 2 * k, frame.bytePositions[std::size_t(k)]);
    }
}

} // namespace

QByteArray buildImage(const ConfigRecord& communication, const SnmpRuleSet& snmp, const std::vector<CanFrame>& frames)
{
    // Zero-filled, which the gap in the general block and the empty text both rely on.
    QByteArray image(ImageLayout::Length, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(image.data());
    writeSnmpSection(bytes + ImageLayout::SnmpSectionOffset, snmp);
    // The counts written are the sizes of the lists the loaders gave.
    writeGeneralBlock(bytes + ImageLayout::GeneralBlockOffset, communication, int(snmp.rules.size()),
                      int(frames.size()));
    writeCanSection(bytes + ImageLayout::CanSectionOffset, frames);
    return image;
}

} // namespace kalidor
