/*
 * Checks the SNMP rules table before it is saved or compiled. validateSnmpRules first checks the
 * rows' structure, then walks each enabled row through checkRow, which stops at the first bad
 * field with its row and column. It feeds each checked rule to readSnmpRule so a StringPool counts
 * the texts as the compiler would. It then looks for two enabled rules making the same request,
 * and last for texts beyond the image's room.
 */
#include "snmp/SnmpValidation.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "device/DeviceLimits.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"
#include "tables/CheckBoxText.h"
#include "tables/RowChecks.h"

#include <vector>

namespace kalidor {

namespace {

// The widest reading of Enable and On_Timer among the dialog and the compiler, so that every rule
// the device gets is checked.
bool isTicked(const QString& text)
{
    // Blanks and letter case are ignored, so a rule counts as enabled under every reading that
    // might enable it.
    return isYesTrimmedAnyCase(text);
}

// The largest Number_Bytes accepted at all; values from 256 up to this get their own message
// below.
constexpr int MaxByteCount = 1024;
constexpr int MaxStoredByteCount = 255; // the image keeps the count in one byte

const QStringList& choicesOf(int column)
{
    // Columns start at 1 and the layout's list at 0, hence column - 1.
    return snmpRulesLayout().columns.at(column - 1).items;
}

// The first failure of a row, if any.
struct RowCheck {
    std::optional<ValidationFailure> failure;
};

RowCheck checkRow(const RuleRow& row, int rowNumber, const RowCheckContext& context)
{
    const TextTable& texts = context.texts;
    RowCheck check;
    // Each helper stores the failure and returns the whole check, so a step can end with a single
    // return.
    const auto fail = [&](int entry, int column) {
        check.failure = context.fail(rowNumber, texts.text(entry), column);
        return check;
    };
    const auto failWith = [&](std::optional<ValidationFailure> failure) {
        check.failure = std::move(failure);
        return check;
    };
    // The flag is passed on to checkChoice. Version, Type and Mode are compared as written, while
    // ConvertFrom, Security_Level and both modes are compared with the trimmed flag set.
    const auto choice = [&](int column, bool trimmed) {
        return checkChoice(cell(row, column), choicesOf(column), trimmed, rowNumber, column, context);
    };
    // A text the image stores, character for character.
    const auto deviceText = [&](int column) {
        return checkDeviceCharacters(cell(row, column), rowNumber, column, context);
    };

    if (parseIpText(cell(row, SnmpColumn::IP_Address)).error)
        return fail(TextId::BadIpAddress, SnmpColumn::IP_Address);
    // The compiler reads the version as a number: "7" would become version 3.
    if (auto failure = choice(SnmpColumn::Version, false))
        return failWith(failure);
    const QString& oid = cell(row, SnmpColumn::OID);
    // checkOid returns 0 for a valid OID and 1 to 6 for its failures, mapped onto consecutive
    // texts from FirstOidError. For example, 1 (over 128 characters) gives FirstOidError, and 6 (a
    // number above 65535) gives FirstOidError + 5.
    if (const int oidResult = checkOid(oid))
        return fail(TextId::FirstOidError - 1 + oidResult, SnmpColumn::OID);
    for (const int column : {SnmpColumn::Type, SnmpColumn::Mode}) {
        if (auto failure = choice(column, false))
            return failWith(failure);
    }
    const QString& time = cell(row, SnmpColumn::Time);
    // A timed rule needs a Time from 1 to MaxTime. An untimed one is only held to 0..MaxTime by
    // integerFitsIfAny.
    if (isTicked(cell(row, SnmpColumn::On_Timer)) ? !readsAsIntegerIn(time, 1, DeviceLimits::MaxTime)
                                                  : !integerFitsIfAny(time, 0, DeviceLimits::MaxTime))
        return fail(TextId::BadTime, SnmpColumn::Time);
    const QString& position = cell(row, SnmpColumn::Position);
    // An empty Position passes. Otherwise it must be a data-array index, and the message ends with
    // the highest one, SnmpPositions - 1.
    if (!trimBlanks(position).isEmpty() && !readsAsIntegerIn(position, 0, SnmpPositions - 1)) {
        check.failure = context.fail(rowNumber, texts.text(TextId::BadPosition) + QString::number(SnmpPositions - 1),
                                     SnmpColumn::Position);
        return check;
    }
    // There are two ranges. For example, 300 passes the first and fails the second, giving
    // NumberBytesBeyondByte, while 2000 fails the first and gives BadNumberBytes.
    if (!readsAsIntegerIn(cell(row, SnmpColumn::Number_Bytes), 0, MaxByteCount))
        return fail(TextId::BadNumberBytes, SnmpColumn::Number_Bytes);
    if (!readsAsIntegerIn(cell(row, SnmpColumn::Number_Bytes), 0, MaxStoredByteCount))
        return fail(TextId::NumberBytesBeyondByte, SnmpColumn::Number_Bytes);
    // An empty conversion gets its own message before the choice check.
    if (trimBlanks(cell(row, SnmpColumn::ConvertFrom)).isEmpty())
        return fail(TextId::NoConversion, SnmpColumn::ConvertFrom);
    if (auto failure = choice(SnmpColumn::ConvertFrom, true))
        return failWith(failure);

    // Version has already passed its choice check, so the other branch covers versions 1 and 2,
    // which use the community string.
    if (toIntOrDefault(cell(row, SnmpColumn::Version), -1) == 3) {
        // A version 3 rule takes its user and both pass phrases into the image, whatever its level.
        for (const int column : {SnmpColumn::User, SnmpColumn::Auth_Pass, SnmpColumn::Priv_Pass}) {
            if (auto failure = checkDeviceCharacters(cell(row, column), rowNumber, column, context))
                return failWith(failure);
        }
        // securityLevelCode returns -1 only for an empty text. An unlisted text gives 0 and is
        // caught by the choice check that follows. "Auth Priv", at position 2, gives 3, so both
        // blocks below require a mode.
        const int level = securityLevelCode(cell(row, SnmpColumn::Security_Level));
        if (level == -1)
            return fail(TextId::NoSecurityLevel, SnmpColumn::Security_Level);
        if (auto failure = choice(SnmpColumn::Security_Level, true))
            return failWith(failure);
        if (level & 1) {
            if (trimBlanks(cell(row, SnmpColumn::Auth_Mode)).isEmpty())
                return fail(TextId::NoAuthMode, SnmpColumn::Auth_Mode);
            if (auto failure = choice(SnmpColumn::Auth_Mode, true))
                return failWith(failure);
        }
        if (level & 2) {
            if (trimBlanks(cell(row, SnmpColumn::Priv_Mode)).isEmpty())
                return fail(TextId::NoPrivMode, SnmpColumn::Priv_Mode);
            if (auto failure = choice(SnmpColumn::Priv_Mode, true))
                return failWith(failure);
        }
    } else if (auto failure = deviceText(SnmpColumn::Community_String)) {
        return failWith(failure);
    }
    return check;
}

// What makes two rules the same request: agent, version and OID, each trimmed.
QString requestKey(const RuleRow& row)
{
    // QChar(0) separates the three parts, so two rules match only when agent, version and OID each
    // match.
    return trimBlanks(cell(row, SnmpColumn::IP_Address)) + QChar(0) + trimBlanks(cell(row, SnmpColumn::Version)) +
           QChar(0) + trimBlanks(cell(row, SnmpColumn::OID));
}

} // namespace

std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts, RowSource source,
                                                   const StoredSnmpText& stored)
{
    const RowCheckContext context{snmpRulesLayout(), texts, TextId::SnmpErrorRow, source};
    qsizetype used = 0;
    // Sets used to the number of rows in use; the later loops look at those only.
    if (auto failure = checkRowStructure(rows, context, used))
        return failure;

    // The texts as the compiler will pool them.
    StringPool pool;
    for (qsizetype i = 0; i < used; ++i) {
        // Disabled rules are neither checked nor counted in the text room.
        if (!isTicked(cell(rows.at(i), SnmpColumn::Enable)))
            continue;
        const RowCheck check = checkRow(rows.at(i), int(i + 1), context);
        if (check.failure)
            return check.failure;
        // With stored, a missing attribute reaches readSnmpRule as nullopt and takes the
        // compiler's fallback, as the saved file will. Without it, the cells are read as they
        // stand.
        if (stored)
            readSnmpRule([&](int column) { return stored(i, column); }, pool);
        else
            readSnmpRule(rowTextOf(rows.at(i)), pool);
    }

    struct EnabledRule {
        int rowNumber;
        QString key;
    };
    std::vector<EnabledRule> enabled;
    for (qsizetype i = 0; i < used; ++i) {
        if (isTicked(cell(rows.at(i), SnmpColumn::Enable)))
            enabled.push_back({int(i + 1), requestKey(rows.at(i))});
    }
    // Each pair is compared once. For rows 2 and 5, the message names both rows and points at row
    // 5's IP address.
    for (std::size_t r = 0; r < enabled.size(); ++r) {
        for (std::size_t s = r + 1; s < enabled.size(); ++s) {
            if (enabled[s].key == enabled[r].key) {
                return ValidationFailure{texts.text(TextId::ErrorInRows) + QString::number(enabled[r].rowNumber) +
                                             texts.text(TextId::ErrorRowsAnd) + QString::number(enabled[s].rowNumber) +
                                             texts.text(TextId::SameRequest),
                                         enabled[s].rowNumber, SnmpColumn::IP_Address};
            }
        }
    }

    // Checked only after every row is in the pool, which keeps equal texts once. Row and column 0
    // point at no cell.
    if (pool.byteSize() > ImageLayout::TextRoom)
        return ValidationFailure{texts.text(TextId::TooManyCharacters), 0, 0, {}};
    return std::nullopt;
}

} // namespace kalidor
