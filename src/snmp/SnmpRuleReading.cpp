/*
 * Turns the text columns of one SNMP rule into the SnmpRule record the device reads. Each column
 * is read through a SnmpRuleText lookup that gives nothing for a missing column. Missing or
 * unreadable values take their SnmpRuleDefaults. The flags are OR-ed together from the version,
 * type and trigger columns, and for version 3 from the security columns. Every text goes into the
 * caller's StringPool, and the record keeps the pool's numbers.
 */
#include "snmp/SnmpRuleReading.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "device/DeviceDefaults.h"
#include "device/ImageLayout.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"
#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

std::optional<int> integerOf(const SnmpRuleText& row, int column)
{
    // A missing column, or text that readInteger does not take, gives nullopt, so the caller's
    // default applies.
    const std::optional<QString> value = row(column);
    return value ? readInteger(*value) : std::nullopt;
}

bool isYes(const SnmpRuleText& row, int column)
{
    // A missing column reads as empty text, which is not yes.
    return isYesAnyCase(row(column).value_or(QString()));
}

std::uint32_t versionFlag(const std::optional<QString>& version)
{
    // Only 1 and 2 pick the older versions; any other number, say 3 or 7, gives version 3.
    switch (version ? toIntOrDefault(*version, SnmpRuleDefaults::Version) : SnmpRuleDefaults::Version) {
    case 1:
        return SnmpFlag::Version1;
    case 2:
        return SnmpFlag::Version2;
    default:
        return SnmpFlag::Version3;
    }
}

// Neither Get nor Set (case aside, blanks counting) is a Trap.
SnmpMode modeOf(const std::optional<QString>& mode)
{
    if (!mode)
        return SnmpMode::Trap;
    const QString upper = upperAscii(*mode);
    if (upper == QLatin1String("GET"))
        return SnmpMode::Get;
    if (upper == QLatin1String("SET"))
        return SnmpMode::Set;
    return SnmpMode::Trap;
}

// The security flags of a version-3 rule.
std::uint32_t securityFlags(const SnmpRuleText& row)
{
    std::uint32_t flags = 0;
    const int level = securityLevelCode(row(SnmpColumn::Security_Level).value_or(QString()));
    // The level code is a bit set: bit 1 is authentication and bit 2 is privacy, so 3 turns on
    // both. Zero or a negative code leaves no security flag.
    if (level <= 0)
        return flags;
    if (level & 1) {
        flags |= SnmpFlag::Authentication;
        const std::optional<QString> mode = row(SnmpColumn::Auth_Mode);
        // A missing mode, or a code with its low bit clear, gives SHA; the privacy mode below
        // gives AES the same way.
        flags |= (mode && (authModeCode(*mode) & 1)) ? SnmpFlag::MD5 : SnmpFlag::SHA;
    }
    if (level & 2) {
        flags |= SnmpFlag::Privacy;
        const std::optional<QString> mode = row(SnmpColumn::Priv_Mode);
        flags |= (mode && (privModeCode(*mode) & 1)) ? SnmpFlag::DES : SnmpFlag::AES;
    }
    return flags;
}

} // namespace

bool isSnmpRuleEnabled(const SnmpRuleText& text)
{
    const std::optional<QString> enable = text(SnmpColumn::Enable);
    return !enable || isYesTrimmedAnyCase(*enable);
}

SnmpRule readSnmpRule(const SnmpRuleText& row, StringPool& pool)
{
    SnmpRule rule;
    const ParsedIp ip = parseIpText(row(SnmpColumn::IP_Address).value_or(QString()));
    rule.ipAddress = ipv4Value(ip.octets);
    std::uint32_t flags = versionFlag(row(SnmpColumn::Version));
    // The community is read here but interned only in the non-version-3 branch, after the OID.
    // That keeps the pool order the text addresses depend on.
    const QString community = row(SnmpColumn::Community_String).value_or(SnmpRuleDefaults::Community);
    rule.oid = pool.intern(row(SnmpColumn::OID).value_or(QString()));
    if (upperAscii(row(SnmpColumn::Type).value_or(QString())) == QLatin1String("INT"))
        flags |= SnmpFlag::Integer;
    rule.mode = modeOf(row(SnmpColumn::Mode));
    if (isYes(row, SnmpColumn::On_Change))
        flags |= SnmpFlag::OnChange;
    if (isYes(row, SnmpColumn::On_Command))
        flags |= SnmpFlag::OnCommand;
    if (isYes(row, SnmpColumn::On_Timer))
        flags |= SnmpFlag::OnTimer;
    // The casts keep only the low bits: a Position of 70000 becomes 4464, and a Number_Bytes of
    // 300 becomes 44.
    rule.time = std::uint32_t(integerOf(row, SnmpColumn::Time).value_or(SnmpRuleDefaults::Time));
    rule.position = std::uint16_t(integerOf(row, SnmpColumn::Position).value_or(SnmpRuleDefaults::Position));
    rule.numberBytes = std::uint8_t(integerOf(row, SnmpColumn::Number_Bytes).value_or(SnmpRuleDefaults::NumberBytes));
    rule.conversion = std::uint8_t(conversionCode(row(SnmpColumn::ConvertFrom).value_or(QString())));
    if (isYes(row, SnmpColumn::Cancel))
        flags |= SnmpFlag::CancelData;

    // versionFlag sets exactly one version bit, so this tests for version 3.
    if (flags & SnmpFlag::Version3) {
        rule.communityOrUser = pool.intern(row(SnmpColumn::User).value_or(SnmpRuleDefaults::User));
        rule.authPass = pool.intern(row(SnmpColumn::Auth_Pass).value_or(SnmpRuleDefaults::AuthPass));
        rule.privPass = pool.intern(row(SnmpColumn::Priv_Pass).value_or(SnmpRuleDefaults::PrivPass));
        flags |= securityFlags(row);
    } else {
        rule.communityOrUser = pool.intern(community);
    }
    rule.flags = flags;
    return rule;
}

} // namespace kalidor
