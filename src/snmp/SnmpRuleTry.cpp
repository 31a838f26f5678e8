#include "snmp/SnmpRuleTry.h"

#include "common/IntegerText.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValues.h"

namespace kalidor {

namespace {

constexpr std::uint16_t AgentPort = 161;
constexpr std::uint16_t TrapPort = 162;

SnmpCredentials credentialsOf(const SnmpRule& rule, const StringPool& pool)
{
    SnmpCredentials credentials;
    const auto bytes = [&](int number) { return number > 0 ? pool.text(number).toLatin1() : QByteArray(); };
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
    credentials.level = !authentication ? SecurityLevel::NoAuthNoPriv
                        : privacy       ? SecurityLevel::AuthPriv
                                        : SecurityLevel::AuthNoPriv;
    credentials.auth = (rule.flags & SnmpFlag::MD5) ? AuthProtocol::MD5 : AuthProtocol::SHA;
    credentials.priv = (rule.flags & SnmpFlag::DES) ? PrivProtocol::DES : PrivProtocol::AES;
    return credentials;
}

// The fewest bytes that hold `value`, as a signed or an unsigned number.
int bytesFor(std::int64_t value)
{
    for (int bytes = 1; bytes < 8; ++bytes) {
        const std::int64_t low = -(std::int64_t(1) << (8 * bytes - 1));
        const std::int64_t high = (std::int64_t(1) << (8 * bytes)) - 1;
        if (value >= low && value <= high)
            return bytes;
    }
    return 8;
}

// How the rule's Type and Number_Bytes meet the value.
void judgeValue(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts, TryReport& report)
{
    using Type = SnmpValue::Type;
    const std::pair<Type, int> exceptions[] = {{Type::NoSuchObject, TextId::TryNoSuchObject},
                                               {Type::NoSuchInstance, TextId::TryNoSuchInstance},
                                               {Type::EndOfMibView, TextId::TryEndOfMib}};
    for (const auto& [type, text] : exceptions) {
        if (value.type == type) {
            report.lines.append(texts.text(text));
            return;
        }
    }
    if (ruleTry.integerRule) {
        if (!isNumeric(value.type)) {
            report.lines.append(texts.text(TextId::TryIntOnString) + typeName(value.type));
            return;
        }
        // A counter or a gauge may grow to its whole width; an INTEGER is judged by its value.
        const int needed = value.type == Type::Integer ? bytesFor(value.integer) : typeBytes(value.type);
        if (needed > ruleTry.numberBytes) {
            report.lines.append(texts.text(TextId::TryTooFewBytes) +
                                QStringLiteral("%1 > %2").arg(needed).arg(ruleTry.numberBytes));
            return;
        }
    } else {
        if (!isString(value.type)) {
            report.lines.append(texts.text(TextId::TryStringOnNumber) + typeName(value.type));
            return;
        }
        if (value.bytes.size() > ruleTry.numberBytes) {
            report.lines.append(texts.text(TextId::TryStringCut) +
                                QStringLiteral("%1 > %2").arg(value.bytes.size()).arg(ruleTry.numberBytes));
            return;
        }
    }
    report.lines.append(texts.text(TextId::TryFits));
    report.exitCode = 0;
}

QString objectText(const SnmpRequest& request, const std::function<QString(const QString&)>& nameOf)
{
    const QString numeric = oidText(request.oid);
    const QString name = nameOf ? nameOf(numeric) : QString();
    return name.isEmpty() ? numeric : QStringLiteral("%1 (%2)").arg(name, numeric);
}

} // namespace

std::uint16_t defaultTryPort(SnmpOperation mode)
{
    return mode == SnmpOperation::Trap ? TrapPort : AgentPort;
}

Result<RuleTry> ruleTryOf(const RuleRow& row, std::uint16_t port, const TextTable& texts)
{
    const ParsedIp ip = parseIpText(cell(row, SnmpColumn::IP_Address));
    if (ip.error || !ip.delivered)
        return Result<RuleTry>::failure(texts.text(TextId::TryBadAddress));
    if (checkOid(cell(row, SnmpColumn::OID)) != 0)
        return Result<RuleTry>::failure(texts.text(TextId::TryBadOid));
    StringPool pool;
    const SnmpRule rule = readSnmpRule([&](int column) { return std::optional<QString>(cell(row, column)); }, pool);

    RuleTry ruleTry;
    ruleTry.mode = rule.mode == 0 ? SnmpOperation::Get : rule.mode == 1 ? SnmpOperation::Set : SnmpOperation::Trap;
    ruleTry.integerRule = rule.flags & SnmpFlag::Integer;
    ruleTry.numberBytes = rule.numberBytes;
    SnmpRequest& request = ruleTry.request;
    request.host =
        QStringLiteral("%1.%2.%3.%4").arg(ip.octets[0]).arg(ip.octets[1]).arg(ip.octets[2]).arg(ip.octets[3]);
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
    if (text.isEmpty() && ruleTry.mode == SnmpOperation::Set) {
        // The object's own value, in the type the device sends; only when it is of the rule's kind.
        if (ruleTry.integerRule ? !isNumeric(current.type) : !isString(current.type))
            return Result<SnmpValue>::failure(
                (ruleTry.integerRule ? texts.text(TextId::TryIntOnString) : texts.text(TextId::TryStringOnNumber)) +
                typeName(current.type));
        value = current;
        value.type = ruleTry.integerRule ? SnmpValue::Type::Integer : SnmpValue::Type::OctetString;
        return Result<SnmpValue>::success(value);
    }
    if (ruleTry.integerRule) {
        value.type = SnmpValue::Type::Integer;
        if (text.isEmpty())
            return Result<SnmpValue>::success(value);
        const std::optional<int> number = readInteger(text);
        if (!number)
            return Result<SnmpValue>::failure(texts.text(TextId::TryBadValue) + text);
        value.integer = *number;
        return Result<SnmpValue>::success(value);
    }
    value.type = SnmpValue::Type::OctetString;
    value.bytes = text.toLatin1();
    return Result<SnmpValue>::success(value);
}

TryReport tryReport(const RuleTry& ruleTry, const SnmpAnswer& answer, const TextTable& texts,
                    const std::function<QString(const QString&)>& nameOf)
{
    TryReport report;
    using Outcome = SnmpAnswer::Outcome;
    const bool set = ruleTry.request.operation == SnmpOperation::Set;
    switch (answer.outcome) {
    case Outcome::Value:
        report.lines.append(texts.text(TextId::TryAnswer) + objectText(ruleTry.request, nameOf) +
                            QStringLiteral(" = ") + typeName(answer.value.type) + u' ' + valueText(answer.value));
        if (set) {
            report.lines.append(texts.text(TextId::TryWritten));
            report.exitCode = 0;
        } else {
            report.exitCode = 1;
            judgeValue(ruleTry, answer.value, texts, report);
        }
        return report;
    case Outcome::ErrorStatus:
        report.exitCode = 1;
        report.lines.append(answer.errorStatus == 2
                                ? texts.text(TextId::TryNoSuchObject) + QStringLiteral(" (noSuchName)")
                                : texts.text(TextId::TryErrorStatus) + errorStatusName(answer.errorStatus));
        return report;
    case Outcome::Sent:
        report.exitCode = 0;
        report.lines.append(texts.text(TextId::TryTrapSent));
        return report;
    case Outcome::NoAnswer:
        report.lines.append(texts.text(ruleTry.request.credentials.version == SnmpVersion::V3 ? TextId::TryNoAnswerV3
                                                                                              : TextId::TryNoAnswer));
        return report;
    case Outcome::UnknownUser:
    case Outcome::WrongDigest:
    case Outcome::UnsupportedLevel:
    case Outcome::DecryptionError:
    case Outcome::NotInTime: {
        const std::pair<Outcome, int> words[] = {{Outcome::UnknownUser, TextId::TryUnknownUser},
                                                 {Outcome::WrongDigest, TextId::TryWrongDigest},
                                                 {Outcome::UnsupportedLevel, TextId::TryUnsupportedLevel},
                                                 {Outcome::DecryptionError, TextId::TryDecryption},
                                                 {Outcome::NotInTime, TextId::TryNotInTime}};
        for (const auto& [outcome, text] : words) {
            if (outcome == answer.outcome)
                report.lines.append(texts.text(text));
        }
        report.exitCode = 1;
        return report;
    }
    case Outcome::Failed:
        break;
    }
    report.lines.append(texts.text(TextId::TryFailed) + answer.detail);
    return report;
}

bool foundObject(const SnmpAnswer& read)
{
    using Type = SnmpValue::Type;
    const Type type = read.value.type;
    return read.outcome == SnmpAnswer::Outcome::Value && type != Type::NoSuchObject && type != Type::NoSuchInstance &&
           type != Type::EndOfMibView;
}

QString tryWriteText(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts)
{
    const int action = ruleTry.mode == SnmpOperation::Trap ? TextId::TrySend : TextId::TryWrite;
    return texts.text(action) + typedValueText(value) + texts.text(TextId::TryTo) + oidText(ruleTry.request.oid) +
           QStringLiteral(" (%1:%2)").arg(ruleTry.request.host).arg(ruleTry.request.port);
}

} // namespace kalidor
