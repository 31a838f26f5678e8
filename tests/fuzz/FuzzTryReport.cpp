// The judging of an SNMP answer against its rule, on answers decoded from the input: any outcome,
// value type, number, bytes and OID, for an Int or String rule of any Number_Bytes. What a user and a
// script read must hold whatever the agent sent: an exit code of 0..2 that matches the verdict, a
// reason code, lines that are never empty and carry no control character, unsigned numbers never
// shown negative, and "fits" only for what the rule can hold. The value a Set would write is checked
// alike: what tryValue accepts fits the rule.
#include "lang/TextTable.h"
#include "snmp/SnmpRuleTry.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace kalidor;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint64_t bits64()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        return value;
    }
    QByteArray bytes(std::size_t count)
    {
        count = std::min(count, size - std::min(at, size));
        QByteArray out(reinterpret_cast<const char*>(data + at), qsizetype(count));
        at += count;
        return out;
    }
};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool hasControl(const QString& line)
{
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    }
    return false;
}

void checkLines(const QStringList& lines)
{
    check(!lines.isEmpty());
    for (const QString& line : lines)
        check(!line.isEmpty() && !hasControl(line));
}

int exitOf(const QString& verdict)
{
    if (verdict == QLatin1String("fits"))
        return 0;
    if (verdict == QLatin1String("mismatch") || verdict == QLatin1String("error"))
        return 1;
    if (verdict == QLatin1String("no-answer") || verdict == QLatin1String("not-sent"))
        return 2;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TextTable texts;
    static const QRegularExpression reasonCode(QStringLiteral("^[a-z]+(-[a-z0-9]+)*$"));
    Input input{data, size};

    RuleTry ruleTry;
    const std::uint8_t rule = input.byte();
    ruleTry.integerRule = rule & 1;
    const SnmpOperation operations[] = {SnmpOperation::Get, SnmpOperation::Set, SnmpOperation::Trap,
                                        SnmpOperation::Inform};
    ruleTry.request.operation = operations[(rule >> 1) & 3];
    ruleTry.mode = ruleTry.request.operation == SnmpOperation::Inform ? SnmpOperation::Trap : ruleTry.request.operation;
    ruleTry.request.credentials.version = SnmpVersion((rule >> 3) % 3);
    if (rule & 0x20)
        ruleTry.request.engineId = input.bytes(13);
    ruleTry.numberBytes = input.byte();
    ruleTry.request.host = QStringLiteral("127.0.0.1");
    ruleTry.request.oid = {1, 3, 6, 1, 2, 1, 1, 5, 0};

    SnmpAnswer answer;
    answer.outcome = SnmpAnswer::Outcome(input.byte() % (int(SnmpAnswer::Outcome::Failed) + 1));
    answer.errorStatus = std::int8_t(input.byte());
    SnmpValue& value = answer.value;
    value.type = SnmpValue::Type(input.byte() % (int(SnmpValue::Type::Other) + 1));
    value.integer = std::int64_t(input.bits64());
    const std::uint8_t lengths = input.byte();
    value.bytes = input.bytes(lengths & 0x3F);
    for (int i = 0, count = lengths >> 6; i < count * 4; ++i)
        value.oid.append(std::uint32_t(input.bits64()));
    if (input.byte() & 1)
        answer.ignored.append(
            QStringLiteral("an answer for %1, not for %2").arg(oidText(value.oid), oidText(ruleTry.request.oid)));

    const TryReport report = tryReport(ruleTry, answer, texts);
    check(report.exitCode >= 0 && report.exitCode <= 2);
    check(exitOf(report.verdict) == report.exitCode);
    check(reasonCode.match(report.reason).hasMatch());
    checkLines(report.lines);
    if (isUnsigned(value.type) && answer.outcome == SnmpAnswer::Outcome::Value)
        check(!report.lines.first().contains(QStringLiteral("= ") + typeName(value.type) + QStringLiteral(" -")));
    // A Get that fits holds the rule's kind in the rule's bytes.
    if (answer.outcome == SnmpAnswer::Outcome::Value && ruleTry.request.operation == SnmpOperation::Get &&
        report.exitCode == 0) {
        if (ruleTry.integerRule)
            check(isNumeric(value.type) && (value.type != SnmpValue::Type::Integer || ruleTry.numberBytes >= 1) &&
                  (value.type == SnmpValue::Type::Integer || typeBytes(value.type) <= ruleTry.numberBytes));
        else
            check(isString(value.type) && value.bytes.size() <= ruleTry.numberBytes);
    }

    // The value a Set or a trap would send for the rest of the input, as typed text.
    const QString typed = QString::fromUtf8(input.bytes(64));
    const Result<SnmpValue> sent = tryValue(ruleTry, typed, value, texts);
    if (sent) {
        const SnmpValue& out = sent.value();
        if (ruleTry.integerRule) {
            check(out.type == SnmpValue::Type::Integer && out.integer >= INT32_MIN && out.integer <= INT32_MAX);
            const std::int64_t limit = std::int64_t(1) << std::min(8 * ruleTry.numberBytes, 40);
            check(out.integer == 0 || (out.integer < limit && out.integer >= -limit / 2));
        } else {
            check(out.type == SnmpValue::Type::OctetString && out.bytes.size() <= ruleTry.numberBytes);
        }
        const QString question = tryWriteText(ruleTry, out, texts);
        check(!question.isEmpty() && !hasControl(question));
    } else {
        check(!sent.error().isEmpty());
    }
    return 0;
}
