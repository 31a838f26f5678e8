/*
 * Tries one SNMP rule against a live agent or receiver and judges the outcome by the rule's own
 * terms. ruleTryOf checks the row's address and OID, reads the rule as the compiler does into a
 * fresh pool, and builds the request and its credentials. tryValue turns the user's text, or for a
 * Set the object's current value, into the value to send, and refuses what the device could not
 * hold. tryReport turns the answer into report lines, an exit code and a verdict with a reason.
 * ruleTryOf comes first, since the others take its RuleTry.
 */
#include "snmp/SnmpRuleTry.h"

#include "common/IntegerText.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"
#include "project/SnmpEngineId.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"

namespace kalidor {

namespace {

// These are the usual SNMP ports, used when the caller passes port 0: agents listen on 161 and
// trap receivers on 162.
constexpr std::uint16_t AgentPort = 161;
constexpr std::uint16_t TrapPort = 162;

SnmpCredentials credentialsOf(const SnmpRule& rule, const StringPool& pool)
{
    SnmpCredentials credentials;
    // Text number 0 means no text and gives empty bytes; other texts go as Latin-1, one byte per
    // character.
    const auto bytes = [&](int number) { return number > 0 ? pool.text(number).toLatin1() : QByteArray(); };
    // Version1 is tested first and Version2 next; a rule with neither is version 3.
    if (rule.flags & SnmpFlag::Version1)
        credentials.version = SnmpVersion::V1;
    else if (rule.flags & SnmpFlag::Version2)
        credentials.version = SnmpVersion::V2c;
    else
        credentials.version = SnmpVersion::V3;
    if (credentials.version != SnmpVersion::V3) {
        credentials.community = bytes(rule.communityOrUser);
        return credentials;
    }
    credentials.user = bytes(rule.communityOrUser);
    credentials.authPass = bytes(rule.authPass);
    credentials.privPass = bytes(rule.privPass);
    const bool authentication = rule.flags & SnmpFlag::Authentication;
    const bool privacy = rule.flags & SnmpFlag::Privacy;
    // Without authentication the level is noAuthNoPriv even if the privacy flag is set, so privacy
    // counts only together with authentication.
    credentials.level = !authentication ? SecurityLevel::NoAuthNoPriv
                        : privacy       ? SecurityLevel::AuthPriv
                                        : SecurityLevel::AuthNoPriv;
    // MD5 and DES are chosen only by their flags; otherwise SHA and AES.
    credentials.auth = (rule.flags & SnmpFlag::MD5) ? AuthProtocol::MD5 : AuthProtocol::SHA;
    credentials.priv = (rule.flags & SnmpFlag::DES) ? PrivProtocol::DES : PrivProtocol::AES;
    return credentials;
}

// The fewest bytes that hold `value`, as a signed or an unsigned number.
int bytesFor(std::int64_t value)
{
    // Each width n accepts -2^(8n-1) up to 2^(8n)-1, so one byte holds -128 to 255. For example
    // 200 needs 1 byte, while -129 and 300 need 2. Values beyond 7 bytes give 8.
    for (int bytes = 1; bytes < 8; ++bytes) {
        const std::int64_t low = -(std::int64_t(1) << (8 * bytes - 1));
        const std::int64_t high = (std::int64_t(1) << (8 * bytes)) - 1;
        if (value >= low && value <= high)
            return bytes;
    }
    return 8;
}

// Exit code 0 means a fit, 1 an error or mismatch, and 2 no answer or nothing sent, as the callers
// below set them.
void judge(TryReport& report, int exitCode, const char* verdict, const char* reason)
{
    report.exitCode = exitCode;
    report.verdict = QLatin1String(verdict);
    report.reason = QLatin1String(reason);
}

// How the rule's Type and Number_Bytes meet the value.
void judgeValue(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts, TryReport& report)
{
    using Type = SnmpValue::Type;
    struct Exception {
        Type type;
        int text;
        const char* reason;
    };
    const Exception exceptions[] = {{Type::NoSuchObject, TextId::TryNoSuchObject, "no-such-object"},
                                    {Type::NoSuchInstance, TextId::TryNoSuchInstance, "no-such-instance"},
                                    {Type::EndOfMibView, TextId::TryEndOfMib, "end-of-mib-view"}};
    // The SNMPv2 exception values are checked first, because such an answer carries no value to
    // compare.
    for (const Exception& exception : exceptions) {
        if (value.type == exception.type) {
            report.lines.append(texts.text(exception.text));
            judge(report, 1, "error", exception.reason);
            return;
        }
    }
    // An Int rule needs a numeric type and a String rule a string type; the opposite kind is a
    // mismatch whatever its size.
    if (ruleTry.integerRule) {
        if (!isNumeric(value.type)) {
            report.lines.append(texts.text(TextId::TryIntOnString) + typeName(value.type));
            judge(report, 1, "mismatch", "int-on-string");
            return;
        }
        // A counter or a gauge may grow to its whole width; an INTEGER is judged by its value.
        const int needed = value.type == Type::Integer ? bytesFor(value.integer) : typeBytes(value.type);
        // For example, an INTEGER of 300 against Number_Bytes 1 needs 2 bytes and is reported as
        // "2 > 1", too-few-bytes. Even 0 counts as 1 byte here.
        if (needed > ruleTry.numberBytes) {
            report.lines.append(texts.text(TextId::TryTooFewBytes) +
                                QStringLiteral("%1 > %2").arg(needed).arg(ruleTry.numberBytes));
            judge(report, 1, "mismatch", "too-few-bytes");
            return;
        }
    } else {
        if (!isString(value.type)) {
            report.lines.append(texts.text(TextId::TryStringOnNumber) + typeName(value.type));
            judge(report, 1, "mismatch", "string-on-number");
            return;
        }
        // A string is measured in bytes, so an answer of 20 bytes with Number_Bytes 16 is reported
        // as cut, "20 > 16".
        if (value.bytes.size() > ruleTry.numberBytes) {
            report.lines.append(texts.text(TextId::TryStringCut) +
                                QStringLiteral("%1 > %2").arg(value.bytes.size()).arg(ruleTry.numberBytes));
            judge(report, 1, "mismatch", "string-cut");
            return;
        }
    }
    report.lines.append(texts.text(TextId::TryFits));
    judge(report, 0, "fits", "fits");
}

// Why the device could not send `value` for the rule (empty when it could): an Int rule's number
// takes at most Number_Bytes bytes (read signed or unsigned, as the map reads the position) and
// is an INTEGER; a String rule's text at most Number_Bytes bytes of one byte per character.
QString valueRefusal(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts)
{
    if (ruleTry.integerRule) {
        // Unsigned types are refused above 0x7FFFFFFF and signed ones outside the 32-bit range. An
        // unsigned value of 3000000000, for example, is not an integer the device can send.
        if (isUnsigned(value.type) ? unsignedValue(value) > 0x7FFFFFFFU
                                   : value.integer < INT32_MIN || value.integer > INT32_MAX)
            return texts.text(TextId::TryValueNotInteger) + valueText(value);
        // Zero needs no byte here, so a Number_Bytes of 0 still accepts it. Otherwise bytesFor
        // decides: -129, for example, needs 2.
        const int needed = value.integer == 0 ? 0 : bytesFor(value.integer);
        if (needed > ruleTry.numberBytes)
            return texts.text(TextId::TryValueTooBig) +
                   QStringLiteral("%1 (%2 > %3)").arg(valueText(value)).arg(needed).arg(ruleTry.numberBytes);
        return QString();
    }
    if (value.bytes.size() > ruleTry.numberBytes)
        return texts.text(TextId::TryValueTooLong) +
               QStringLiteral("%1 > %2").arg(value.bytes.size()).arg(ruleTry.numberBytes);
    return QString();
}

QString objectText(const SnmpRequest& request, const std::function<QString(const QString&)>& nameOf)
{
    const QString numeric = oidText(request.oid);
    const QString name = nameOf ? nameOf(numeric) : QString();
    // With a name from nameOf the object reads as "name (numeric OID)"; with no callback or an
    // empty name, it reads as the numeric OID alone.
    return name.isEmpty() ? numeric : QStringLiteral("%1 (%2)").arg(name, numeric);
}

} // namespace

std::uint16_t defaultTryPort(SnmpOperation mode)
{
    // Every operation but Trap, Inform included, goes to the agent port.
    return mode == SnmpOperation::Trap ? TrapPort : AgentPort;
}

Result<RuleTry> ruleTryOf(const RuleRow& row, std::uint16_t port, const TextTable& texts)
{
    const ParsedIp ip = parseIpText(cell(row, SnmpColumn::IP_Address));
    // The address must parse without error and have delivered set, and the OID must pass checkOid
    // with code 0. Either failure stops the try before the rule is read.
    if (ip.error || !ip.delivered)
        return Result<RuleTry>::failure(texts.text(TextId::TryBadAddress));
    if (checkOid(cell(row, SnmpColumn::OID)) != 0)
        return Result<RuleTry>::failure(texts.text(TextId::TryBadOid));
    // Each try gets a fresh pool, and the rule's text numbers point into this pool only.
    StringPool pool;
    const SnmpRule rule = readSnmpRule(rowTextOf(row), pool);

    RuleTry ruleTry;
    ruleTry.mode = rule.mode == SnmpMode::Get   ? SnmpOperation::Get
                   : rule.mode == SnmpMode::Set ? SnmpOperation::Set
                                                : SnmpOperation::Trap;
    // The mode, kind and byte count come from readSnmpRule, so the try sees the rule with the same
    // defaults and low-bit cuts as the device image.
    ruleTry.integerRule = rule.flags & SnmpFlag::Integer;
    ruleTry.numberBytes = rule.numberBytes;
    SnmpRequest& request = ruleTry.request;
    request.host = dottedIpv4(ip.octets);
    // Port 0 picks the default for the mode: 162 for a Trap rule, 161 for Get and Set.
    request.port = port != 0 ? port : defaultTryPort(ruleTry.mode);
    request.credentials = credentialsOf(rule, pool);
    // A Set rule's try reads the object first.
    request.operation = ruleTry.mode == SnmpOperation::Set ? SnmpOperation::Get : ruleTry.mode;
    request.oid = oidNumbers(pool.text(rule.oid));
    return Result<RuleTry>::success(ruleTry);
}

Result<SnmpValue> tryValue(const RuleTry& ruleTry, const QString& text, const SnmpValue& current,
                           const TextTable& texts)
{
    SnmpValue value;
    // An empty text for a Set rule takes `current` as the caller passes it. After the kind and
    // size checks it is retyped as INTEGER or OCTET STRING, whatever numeric or string type it
    // arrived as.
    if (text.isEmpty() && ruleTry.mode == SnmpOperation::Set) {
        // The object's own value, in the type the device sends; only when it is of the rule's kind.
        if (ruleTry.integerRule ? !isNumeric(current.type) : !isString(current.type))
            return Result<SnmpValue>::failure(
                (ruleTry.integerRule ? texts.text(TextId::TryIntOnString) : texts.text(TextId::TryStringOnNumber)) +
                typeName(current.type));
        if (const QString refusal = valueRefusal(ruleTry, current, texts); !refusal.isEmpty())
            return Result<SnmpValue>::failure(refusal);
        value = current;
        value.type = ruleTry.integerRule ? SnmpValue::Type::Integer : SnmpValue::Type::OctetString;
        return Result<SnmpValue>::success(value);
    }
    if (ruleTry.integerRule) {
        value.type = SnmpValue::Type::Integer;
        // An empty text on an Int Get or Trap gives the INTEGER as constructed, with no size
        // check.
        if (text.isEmpty())
            return Result<SnmpValue>::success(value);
        const std::optional<int> number = readInteger(text);
        if (!number)
            return Result<SnmpValue>::failure(texts.text(TextId::TryBadValue) + text);
        value.integer = *number;
    } else {
        // One byte per character, as the device keeps texts: a character beyond would be sent as "?".
        for (const QChar c : text) {
            // A character beyond Latin-1 is refused and named by its code point, such as U+20AC
            // for the euro sign.
            if (c.unicode() > 0xFF)
                return Result<SnmpValue>::failure(
                    texts.text(TextId::TryValueNotLatin1) +
                    QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QChar(u'0')).toUpper());
        }
        value.type = SnmpValue::Type::OctetString;
        value.bytes = text.toLatin1();
    }
    // Typed text passes the same size check as a current value: "hello world" against Number_Bytes
    // 8 is too long, "11 > 8".
    if (const QString refusal = valueRefusal(ruleTry, value, texts); !refusal.isEmpty())
        return Result<SnmpValue>::failure(refusal);
    return Result<SnmpValue>::success(value);
}

TryReport tryReport(const RuleTry& ruleTry, const SnmpAnswer& answer, const TextTable& texts,
                    const std::function<QString(const QString&)>& nameOf)
{
    TryReport report;
    using Outcome = SnmpAnswer::Outcome;
    const SnmpRequest& request = ruleTry.request;
    // set is true only when the request's operation is Set. ruleTryOf makes a Set rule's request a
    // Get, so that answer is judged by judgeValue like any read.
    const bool set = request.operation == SnmpOperation::Set;
    switch (answer.outcome) {
    case Outcome::Value:
        report.lines.append(texts.text(TextId::TryAnswer) + objectText(request, nameOf) + QStringLiteral(" = ") +
                            typedValueText(answer.value));
        if (set) {
            report.lines.append(texts.text(TextId::TryWritten));
            judge(report, 0, "fits", "written");
        } else {
            judgeValue(ruleTry, answer.value, texts, report);
        }
        break;
    case Outcome::ErrorStatus:
        // Error status 2 is SNMP's noSuchName and is reported as a missing object; any other
        // status is named by errorStatusName.
        report.lines.append(answer.errorStatus == 2
                                ? texts.text(TextId::TryNoSuchObject) + QStringLiteral(" (noSuchName)")
                                : texts.text(TextId::TryErrorStatus) + errorStatusName(answer.errorStatus));
        judge(report, 1, "error", answer.errorStatus == 2 ? "no-such-name" : "error-status");
        break;
    case Outcome::Sent:
        report.lines.append(texts.text(TextId::TryTrapSent));
        judge(report, 0, "fits", "sent");
        break;
    case Outcome::Confirmed:
        report.lines.append(texts.text(TextId::TryInformConfirmed));
        judge(report, 0, "fits", "confirmed");
        break;
    case Outcome::NoAnswer:
        report.lines.append(
            texts.text(request.credentials.version == SnmpVersion::V3 ? TextId::TryNoAnswerV3 : TextId::TryNoAnswer));
        // No answer gives exit code 2. The reason is ignored-answers when answers came but were
        // set aside, and timeout otherwise; version 3 has its own text.
        judge(report, 2, "no-answer", answer.ignored.isEmpty() ? "timeout" : "ignored-answers");
        break;
    case Outcome::UnknownUser:
    case Outcome::WrongDigest:
    case Outcome::UnsupportedLevel:
    case Outcome::DecryptionError:
    case Outcome::NotInTime:
    case Outcome::AnswerNotAuthentic: {
        struct Words {
            Outcome outcome;
            int text;
            const char* reason;
        };
        const Words words[] = {{Outcome::UnknownUser, TextId::TryUnknownUser, "unknown-user"},
                               {Outcome::WrongDigest, TextId::TryWrongDigest, "wrong-digest"},
                               {Outcome::UnsupportedLevel, TextId::TryUnsupportedLevel, "unsupported-level"},
                               {Outcome::DecryptionError, TextId::TryDecryption, "decryption-error"},
                               {Outcome::NotInTime, TextId::TryNotInTime, "not-in-time-window"},
                               {Outcome::AnswerNotAuthentic, TextId::TryAnswerNotAuthentic, "answer-wrong-digest"}};
        // Each of the six security outcomes matches exactly one entry, which gives its text and
        // reason, all with exit code 1.
        for (const Words& word : words) {
            if (word.outcome == answer.outcome) {
                report.lines.append(texts.text(word.text));
                judge(report, 1, "error", word.reason);
            }
        }
        break;
    }
    case Outcome::Failed:
        report.lines.append(texts.text(TextId::TryFailed) + answer.detail);
        judge(report, 2, "not-sent", "send-failed");
        break;
    }
    // Ignored answers are listed after whichever outcome was reported.
    if (!answer.ignored.isEmpty())
        report.lines.append(texts.text(TextId::TryIgnoredAnswers) + answer.ignored.join(QStringLiteral("; ")));
    // A receiver keys the trap's user by this ID: the user needs it to set the receiver up.
    if (request.operation == SnmpOperation::Trap && request.credentials.version == SnmpVersion::V3)
        report.lines.append(texts.text(TextId::TryEngineId) + engineIdText(request.engineId));
    return report;
}
bool foundObject(const SnmpAnswer& read)
{
    using Type = SnmpValue::Type;
    const Type type = read.value.type;
    // An answer counts as a found object only when it carries a value that is none of the three
    // exception types.
    return read.outcome == SnmpAnswer::Outcome::Value && type != Type::NoSuchObject && type != Type::NoSuchInstance &&
           type != Type::EndOfMibView;
}

QString tryWriteText(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts)
{
    const SnmpOperation operation = ruleTry.request.operation;
    const int action = operation == SnmpOperation::Inform ? TextId::TrySendInform
                       : operation == SnmpOperation::Trap ? TextId::TrySend
                                                          : TextId::TryWrite;
    return texts.text(action) + typedValueText(value) + texts.text(TextId::TryTo) + oidText(ruleTry.request.oid) +
           QStringLiteral(" (%1:%2)").arg(ruleTry.request.host).arg(ruleTry.request.port);
}

} // namespace kalidor
