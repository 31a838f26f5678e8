#include "snmp/SnmpValidation.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"
#include "tables/CheckBoxText.h"
#include "tables/RowFailure.h"

#include <vector>

namespace kalidor {

namespace {

namespace Text {
constexpr int ErrorRow = 637;
constexpr int BadIp = 638;
constexpr int OidFirst = 639; // OID check result k has entry 638 + k
constexpr int BadTime = 645;
constexpr int BadNumberBytes = 646;
constexpr int NoConversion = 656;
constexpr int NoSecurityLevel = 683;
constexpr int NoAuthMode = 684;
constexpr int NoPrivMode = 685;
constexpr int ErrorRows = 686;
constexpr int And = 687;
constexpr int Duplicate = 688;
constexpr int TooManyCharacters = 689;
} // namespace Text

bool isEnabled(const RuleRow& row)
{
    return isYesTrimmed(cell(row, SnmpColumn::Enable));
}

// Room the row's texts take in the image, counted as the dialog counts it (no sharing of equal
// texts), or the first failure of the row.
struct RowCheck {
    std::optional<ValidationFailure> failure;
    int textBytes = 0;
};

RowCheck checkRow(const RuleRow& row, int rowNumber, const TextTable& texts)
{
    RowCheck check;
    const auto fail = [&](int entry, int column) {
        check.failure = rowFailure(texts, Text::ErrorRow, rowNumber, texts.text(entry), column);
        return check;
    };
    const auto count = [&](const QString& text) {
        if (!text.isEmpty())
            check.textBytes += int(text.size()) + 1;
    };

    if (Parse_IP_Text(cell(row, SnmpColumn::IP_Address)).error)
        return fail(Text::BadIp, SnmpColumn::IP_Address);
    const QString& oid = cell(row, SnmpColumn::OID);
    if (const int oidResult = checkOid(oid))
        return fail(Text::OidFirst - 1 + oidResult, SnmpColumn::OID);
    count(oid);
    if (isYesTrimmed(cell(row, SnmpColumn::On_Timer)) && !readsAsIntegerIn(cell(row, SnmpColumn::Time), 1, 100000000))
        return fail(Text::BadTime, SnmpColumn::Time);
    if (!readsAsIntegerIn(cell(row, SnmpColumn::Number_Bytes), 0, 1024))
        return fail(Text::BadNumberBytes, SnmpColumn::Number_Bytes);
    if (trimBlanks(cell(row, SnmpColumn::ConvertFrom)).isEmpty())
        return fail(Text::NoConversion, SnmpColumn::ConvertFrom);

    if (toIntOrDefault(cell(row, SnmpColumn::Version), -1) == 3) {
        count(cell(row, SnmpColumn::User));
        const int level = Security_Level_Code(cell(row, SnmpColumn::Security_Level));
        if (level == -1)
            return fail(Text::NoSecurityLevel, SnmpColumn::Security_Level);
        if (level & 1) {
            count(cell(row, SnmpColumn::Auth_Pass));
            if (trimBlanks(cell(row, SnmpColumn::Auth_Mode)).isEmpty())
                return fail(Text::NoAuthMode, SnmpColumn::Auth_Mode);
        }
        if (level & 2) {
            count(cell(row, SnmpColumn::Priv_Pass));
            if (trimBlanks(cell(row, SnmpColumn::Priv_Mode)).isEmpty())
                return fail(Text::NoPrivMode, SnmpColumn::Priv_Mode);
        }
    } else {
        count(cell(row, SnmpColumn::Community_String));
    }
    return check;
}

// What makes two rules the same request: agent, version and OID, each trimmed.
QString requestKey(const RuleRow& row)
{
    return trimBlanks(cell(row, SnmpColumn::IP_Address)) + QChar(0) + trimBlanks(cell(row, SnmpColumn::Version)) +
           QChar(0) + trimBlanks(cell(row, SnmpColumn::OID));
}

} // namespace

std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts)
{
    const qsizetype used = usedRowCount(rows, snmpRulesLayout());

    int textBytes = 1; // the zero byte every missing text points at
    for (qsizetype i = 0; i < used; ++i) {
        if (!isEnabled(rows.at(i)))
            continue;
        const RowCheck check = checkRow(rows.at(i), int(i + 1), texts);
        if (check.failure)
            return check.failure;
        textBytes += check.textBytes;
    }

    struct EnabledRule {
        int rowNumber;
        QString key;
    };
    std::vector<EnabledRule> enabled;
    for (qsizetype i = 0; i < used; ++i) {
        if (isEnabled(rows.at(i)))
            enabled.push_back({int(i + 1), requestKey(rows.at(i))});
    }
    for (std::size_t r = 0; r < enabled.size(); ++r) {
        for (std::size_t s = r + 1; s < enabled.size(); ++s) {
            if (enabled[s].key == enabled[r].key) {
                return ValidationFailure{texts.text(Text::ErrorRows) + QString::number(enabled[r].rowNumber) +
                                             texts.text(Text::And) + QString::number(enabled[s].rowNumber) +
                                             texts.text(Text::Duplicate),
                                         enabled[s].rowNumber, SnmpColumn::IP_Address};
            }
        }
    }

    if (textBytes > SnmpTextRoom)
        return ValidationFailure{texts.text(Text::TooManyCharacters), 0, 0, {}};
    return std::nullopt;
}

} // namespace kalidor
