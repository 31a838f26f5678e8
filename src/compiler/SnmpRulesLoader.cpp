#include "compiler/SnmpRulesLoader.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "device/ImageLayout.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"
#include "tables/CheckBoxText.h"

#include <QDir>

namespace kalidor {

namespace {

bool isYes(const RowAttributes& row, int column)
{
    return isYesAnyCase(row.text(column).value_or(QString()));
}

std::uint32_t versionFlag(const std::optional<QString>& version)
{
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
    if (!mode)
        return 2;
    const QString upper = upperAscii(*mode);
    if (upper == QLatin1String("GET"))
        return 0;
    if (upper == QLatin1String("SET"))
        return 1;
    return 2;
}

// The security flags of a version-3 rule.
std::uint32_t securityFlags(const RowAttributes& row)
{
    std::uint32_t flags = 0;
    const int level = securityLevelCode(row.text(SnmpColumn::Security_Level).value_or(QString()));
    if (level <= 0)
        return flags;
    if (level & 1) {
        flags |= SnmpFlag::Authentication;
        const std::optional<QString> mode = row.text(SnmpColumn::Auth_Mode);
        flags |= (mode && (authModeCode(*mode) & 1)) ? SnmpFlag::MD5 : SnmpFlag::SHA;
    }
    if (level & 2) {
        flags |= SnmpFlag::Privacy;
        const std::optional<QString> mode = row.text(SnmpColumn::Priv_Mode);
        flags |= (mode && (privModeCode(*mode) & 1)) ? SnmpFlag::DES : SnmpFlag::AES;
    }
    return flags;
}

// One enabled row as its record; its texts go into `pool`, the OID first, then the credentials:
// pool order fixes every text address.
SnmpRule ruleOf(const RowAttributes& row, StringPool& pool)
{
    SnmpRule rule;
    const ParsedIp ip = parseIpText(row.text(SnmpColumn::IP_Address).value_or(QString()));
    rule.ipAddress = (std::uint32_t(ip.octets[0]) << 24) | (std::uint32_t(ip.octets[1]) << 16) |
                     (std::uint32_t(ip.octets[2]) << 8) | ip.octets[3];
    std::uint32_t flags = versionFlag(row.text(SnmpColumn::Version));
    const QString community = row.text(SnmpColumn::Community_String).value_or(QStringLiteral("gendol"));
    rule.oid = pool.intern(row.text(SnmpColumn::OID).value_or(QString()));
    if (upperAscii(row.text(SnmpColumn::Type).value_or(QString())) == QLatin1String("INT"))
        flags |= SnmpFlag::Integer;
    rule.mode = modeCode(row.text(SnmpColumn::Mode));
    if (isYes(row, SnmpColumn::On_Change))
        flags |= SnmpFlag::OnChange;
    if (isYes(row, SnmpColumn::On_Command))
        flags |= SnmpFlag::OnCommand;
    if (isYes(row, SnmpColumn::On_Timer))
        flags |= SnmpFlag::OnTimer;
    rule.time = std::uint32_t(row.integer(SnmpColumn::Time).value_or(1000));
    rule.position = std::uint16_t(row.integer(SnmpColumn::Position).value_or(0));
    rule.numberBytes = std::uint8_t(row.integer(SnmpColumn::Number_Bytes).value_or(1));
    rule.conversion = std::uint8_t(conversionCode(row.text(SnmpColumn::ConvertFrom).value_or(QString())));
    if (isYes(row, SnmpColumn::Cancel))
        flags |= SnmpFlag::CancelData;

    if (flags & SnmpFlag::Version3) {
        rule.communityOrUser = pool.intern(row.text(SnmpColumn::User).value_or(QStringLiteral("admin")));
        rule.authPass = pool.intern(row.text(SnmpColumn::Auth_Pass).value_or(QStringLiteral("Kelmbrixoted")));
        rule.privPass = pool.intern(row.text(SnmpColumn::Priv_Pass).value_or(QStringLiteral("Tanqulombide")));
        flags |= securityFlags(row);
    } else {
        rule.communityOrUser = pool.intern(community);
    }
    rule.flags = flags;
    return rule;
}

} // namespace

Result<SnmpRuleSet> loadSnmpRules(const std::optional<XmlElement>& document, const QString& path)
{
    SnmpRuleSet set;
    if (!document)
        return Result<SnmpRuleSet>::success(std::move(set));

    const QString fileName = QDir::toNativeSeparators(path);
    const auto failure = [&](int rowNumber, const QString& what) {
        return Result<SnmpRuleSet>::failure(QStringLiteral("%1, row %2: %3").arg(fileName).arg(rowNumber).arg(what));
    };
    int rowNumber = 0;
    for (const XmlElement& element : document->children) {
        ++rowNumber;
        const RowAttributes row(element, snmpRulesLayout());
        if (const std::optional<QString> enable = row.text(SnmpColumn::Enable); enable && !isYesTrimmedAnyCase(*enable))
            continue;
        if (int(set.rules.size()) == ImageLayout::SnmpRecordCount) {
            return failure(rowNumber, QStringLiteral("more than %1 enabled SNMP rules; the device holds no more")
                                          .arg(ImageLayout::SnmpRecordCount));
        }
        if (trimBlanks(row.text(SnmpColumn::IP_Address).value_or(QString())).isEmpty())
            return failure(rowNumber, QStringLiteral("the rule is enabled but has no IP address"));
        set.rules.push_back(ruleOf(row, set.pool));
        if (set.pool.byteSize() > ImageLayout::TextRoom) {
            return failure(rowNumber, QStringLiteral("the texts of the SNMP rules (community names, users, pass "
                                                     "phrases and OIDs) need more than the %1 bytes the image has "
                                                     "for them")
                                          .arg(ImageLayout::TextRoom));
        }
    }
    return Result<SnmpRuleSet>::success(std::move(set));
}

} // namespace kalidor
