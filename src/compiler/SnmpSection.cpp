// Loads SNMP_Manager.xml into the SNMP rule table and the string pool, and lays out the SNMP
// section of the image: 512 rule records, the zero byte every missing text points at, the pool
// texts, zero fill.
#include "compiler/ConfigurationCompiler.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "compiler/ImageLayout.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"
#include "tables/CheckBoxText.h"

#include <QDir>

namespace kalidor {

namespace {

// A missing attribute is read as the empty text; any letter case is accepted.
bool isYes(const RowAttributes& row, int column)
{
    return isYesAnyCase(row.text(column).value_or(QString()));
}

std::uint32_t versionFlag(const std::optional<QString>& version)
{
    // A missing version, or one that is no integer, counts as 1. A value of 2 selects version 2,
    // and any other number, 0 or 3 alike, selects version 3.
    switch (version ? toIntOrDefault(*version, 1) : 1) {
    case 1:
        return SnmpFlag::Version1;
    case 2:
        return SnmpFlag::Version2;
    default:
        return SnmpFlag::Version3;
    }
}

std::uint8_t modeCode(const std::optional<QString>& mode)
{
    // GET gives 0 and SET gives 1, compared after upperAscii; a missing or any other mode gives 2.
    if (!mode)
        return 2;
    const QString upper = upperAscii(*mode);
    if (upper == QLatin1String("GET"))
        return 0;
    if (upper == QLatin1String("SET"))
        return 1;
    return 2;
}

} // namespace

Status ConfigurationCompiler::Load_SNMP_Rules(const QString& path)
{
    // The count is reset and the address set before anything can fail, so a failed load leaves a
    // count of only the rules accepted so far.
    Config_Record.setU32(ConfigRecord::SNMP_Rule_Count, 0);
    Config_Record.setU32(ConfigRecord::SNMP_Section_Address, ImageLayout::DeviceAddress);
    const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
    // A read or parse error is returned as its status. A file that is not there returns the
    // successful read's status and leaves zero rules.
    if (!document || !document.value())
        return document.status();

    const QString fileName = QDir::toNativeSeparators(path);
    int count = 0;
    int rowNumber = 0;
    for (const XmlElement& element : document.value()->children) {
        ++rowNumber;
        const RowAttributes row(element, snmpRulesLayout());
        // A row without an Enable attribute counts as enabled; only a present value that is not
        // yes (trimmed, any case) skips the row.
        if (const std::optional<QString> enable = row.text(SnmpColumn::Enable); enable && !isYesTrimmedAnyCase(*enable))
            continue;
        // With SnmpTableSize rules already taken, the next enabled row fails here even if it also
        // lacks an address.
        if (count == SnmpTableSize) {
            return Status::failure(
                QStringLiteral("%1, row %2: more than %3 enabled SNMP rules; the device holds no more")
                    .arg(fileName)
                    .arg(rowNumber)
                    .arg(SnmpTableSize));
        }
        const QString ipText = row.text(SnmpColumn::IP_Address).value_or(QString());
        if (trimBlanks(ipText).isEmpty()) {
            return Status::failure(
                QStringLiteral("%1, row %2: the rule is enabled but has no IP address").arg(fileName).arg(rowNumber));
        }

        SnmpRule& rule = SNMP_Rule_Table[std::size_t(count)];
        std::uint32_t flags = 0;
        const ParsedIp ip = Parse_IP_Text(ipText);
        rule.IP_Address = (std::uint32_t(ip.octets[0]) << 24) | (std::uint32_t(ip.octets[1]) << 16) |
                          (std::uint32_t(ip.octets[2]) << 8) | ip.octets[3];
        flags |= versionFlag(row.text(SnmpColumn::Version));
        // The community text is read here but is only pooled for versions 1 and 2 below, after the
        // OID.
        const QString community = row.text(SnmpColumn::Community_String).value_or(QStringLiteral("gendol"));
        // Pool order fixes every text address: the OID first, then the credentials.
        rule.OID_Index = std::uint32_t(String_Pool.Intern_String(row.text(SnmpColumn::OID).value_or(QString())));
        if (upperAscii(row.text(SnmpColumn::Type).value_or(QString())) == QLatin1String("INT"))
            flags |= SnmpFlag::Integer;
        rule.Mode = modeCode(row.text(SnmpColumn::Mode));
        if (isYes(row, SnmpColumn::On_Change))
            flags |= SnmpFlag::OnChange;
        if (isYes(row, SnmpColumn::On_Command))
            flags |= SnmpFlag::OnCommand;
        if (isYes(row, SnmpColumn::On_Timer))
            flags |= SnmpFlag::OnTimer;
        // Missing values fall back to 1000 ms, position 0 and one byte. Each value is cut to its
        // field's width, so a Position of 70000 is stored as 4464.
        rule.Time = std::uint32_t(row.integer(SnmpColumn::Time).value_or(1000));
        rule.Position = std::uint16_t(row.integer(SnmpColumn::Position).value_or(0));
        rule.Number_Bytes = std::uint8_t(row.integer(SnmpColumn::Number_Bytes).value_or(1));
        rule.Conversion = std::uint8_t(Conversion_Code(row.text(SnmpColumn::ConvertFrom).value_or(QString())));
        if (isYes(row, SnmpColumn::Cancel))
            flags |= SnmpFlag::CancelData;

        // Version 3 pools the user and both pass phrases, each with its own default when missing.
        // Versions 1 and 2 pool the community and point both pass phrases at text 0, the empty
        // one.
        if (flags & SnmpFlag::Version3) {
            rule.Community_User_Index =
                std::uint32_t(String_Pool.Intern_String(row.text(SnmpColumn::User).value_or(QStringLiteral("admin"))));
            rule.Auth_Pass_Index = std::uint32_t(
                String_Pool.Intern_String(row.text(SnmpColumn::Auth_Pass).value_or(QStringLiteral("Kelmbrixoted"))));
            rule.Priv_Pass_Index = std::uint32_t(
                String_Pool.Intern_String(row.text(SnmpColumn::Priv_Pass).value_or(QStringLiteral("Tanqulombide"))));
            const int level = Security_Level_Code(row.text(SnmpColumn::Security_Level).value_or(QString()));
            // Bit 0 of the security level turns on authentication and bit 1 turns on privacy, so
            // level 3 sets both, each with its own algorithm flag.
            if (level > 0) {
                if (level & 1) {
                    flags |= SnmpFlag::Authentication;
                    const std::optional<QString> mode = row.text(SnmpColumn::Auth_Mode);
                    // MD5 is chosen only when Auth_Mode is present and its code is odd; a missing
                    // mode or an even code gives SHA.
                    flags |= (mode && (Auth_Mode_Code(*mode) & 1)) ? SnmpFlag::MD5 : SnmpFlag::SHA;
                }
                if (level & 2) {
                    flags |= SnmpFlag::Privacy;
                    const std::optional<QString> mode = row.text(SnmpColumn::Priv_Mode);
                    // Likewise, DES needs a present mode with an odd code; otherwise AES is used.
                    flags |= (mode && (Priv_Mode_Code(*mode) & 1)) ? SnmpFlag::DES : SnmpFlag::AES;
                }
            }
        } else {
            rule.Community_User_Index = std::uint32_t(String_Pool.Intern_String(community));
            rule.Auth_Pass_Index = 0;
            rule.Priv_Pass_Index = 0;
        }
        rule.Rule_Flags = flags;

        // Checked after each rule's texts are pooled, so the row named is the first whose texts
        // overflow.
        if (String_Pool.byteSize() > ImageLayout::TextRoom) {
            return Status::failure(QStringLiteral("%1, row %2: the texts of the SNMP rules (community names, users, "
                                                  "pass phrases and OIDs) need more than the %3 bytes the image has "
                                                  "for them")
                                       .arg(fileName)
                                       .arg(rowNumber)
                                       .arg(ImageLayout::TextRoom));
        }
        ++count;
        // Stored after each accepted rule, so the header matches the table even when a later row
        // fails.
        Config_Record.setU32(ConfigRecord::SNMP_Rule_Count, std::uint32_t(count));
    }
    return Status::success();
}

// Turns pool indices into device addresses, writes the records from SNMP_Rule_Table, then the
// empty text, the pool texts and zero fill. Returns the image offset just past the section. base
// is used as the device address of the section's first byte, pos as its offset in Image_Buffer.
int ConfigurationCompiler::Build_SNMP_Section(std::uint32_t base, int pos)
{
    // Text number k lies right after the characters and terminator of text k - 1.
    std::vector<std::uint32_t> addresses(std::size_t(String_Pool.count()) + 1);
    // Index 0 is the zero byte that every missing text shares. With base 0x58000 it lies at
    // 0x5C800 and text 1 at 0x5C801; a 7-character text 1 puts text 2 at 0x5C809.
    addresses[0] = base + ImageLayout::EmptyTextOffset;
    std::uint32_t next = base + ImageLayout::FirstTextOffset;
    for (int number = 1; number <= String_Pool.count(); ++number) {
        addresses[std::size_t(number)] = next;
        next += std::uint32_t(String_Pool.text(number).size()) + 1;
    }
    // Runs over the whole table, not only the loaded rules, and rewrites the four addresses from
    // the indices.
    for (SnmpRule& rule : SNMP_Rule_Table) {
        rule.Community_User_Address = addresses[rule.Community_User_Index];
        rule.Auth_Pass_Address = addresses[rule.Auth_Pass_Index];
        rule.Priv_Pass_Address = addresses[rule.Priv_Pass_Index];
        rule.OID_Address = addresses[rule.OID_Index];
    }

    std::uint8_t* section = Image_Buffer.data() + pos;
    for (int i = 0; i < ImageLayout::SnmpRecordCount; ++i) {
        const SnmpRule& rule = SNMP_Rule_Table[std::size_t(i)];
        std::uint8_t* record = section + i * ImageLayout::SnmpRecordSize;
        using namespace ImageLayout::SnmpRecordField;
        // Zeroing first leaves bytes 26, 27 and 31 at zero.
        std::fill(record, record + ImageLayout::SnmpRecordSize, 0);
        putU32(record + Time, rule.Time);
        putU32(record + IP_Address, rule.IP_Address);
        putU32(record + Rule_Flags, rule.Rule_Flags);
        putU32(record + Community_User_Address, rule.Community_User_Address);
        putU32(record + Auth_Pass_Address, rule.Auth_Pass_Address);
        putU32(record + Priv_Pass_Address, rule.Priv_Pass_Address);
        putU16(record + Position, rule.Position);
        record[Conversion] = rule.Conversion;
        record[Mode] = rule.Mode;
        record[Number_Bytes] = rule.Number_Bytes;
        putU32(record + OID_Address, rule.OID_Address);
    }

    // The loader refused texts beyond the room, so they end inside the section.
    Q_ASSERT(String_Pool.byteSize() <= ImageLayout::TextRoom);
    // The records fill exactly 0x4800 bytes, so this zero byte follows the last record directly.
    section[ImageLayout::EmptyTextOffset] = 0;
    int at = ImageLayout::FirstTextOffset;
    for (int number = 1; number <= String_Pool.count(); ++number) {
        for (const QChar c : String_Pool.text(number))
            section[at++] = std::uint8_t(c.unicode()); // one byte per character: its low 8 bits
        // Each text ends in its own zero byte, which matches the +1 per text used when the
        // addresses were computed.
        section[at++] = 0;
    }
    // Zero fill runs from the last terminator to the end of the 0x10000-byte section.
    std::fill(section + at, section + ImageLayout::SnmpSectionSize, 0);
    return pos + ImageLayout::SnmpSectionSize;
}

} // namespace kalidor
