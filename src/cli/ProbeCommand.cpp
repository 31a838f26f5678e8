/*
 * Tries one row of a project's SNMP rule table against its agent and reports what came back, as
 * text or JSON. runProbe checks the options, reads the row from the project's SNMP manager file
 * and turns it into a RuleTry, then starts loading MIB names with a time limit.
 * SnmpTryConversation then decides each step: the loop sends its requests through NetSnmpClient
 * and answers its questions with --yes. Finally the stop reason chosen by the conversation decides
 * between a not-sent error and the full report built by `finish`.
 */
#include "cli/Commands.h"

#include "app/ProgramFolders.h"
#include "common/IntegerText.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/SettingsFile.h"
#include "project/SnmpEngineId.h"
#include "snmp/SnmpRuleTry.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpTryConversation.h"
#include "snmpclient/NetSnmpClient.h"
#include "snmpclient/NetSnmpMibs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalidor {

namespace {

const QString RowOption = QStringLiteral("--row");
const QString PortOption = QStringLiteral("--port");
const QString ValueOption = QStringLiteral("--value");
const QString JsonFlag = QStringLiteral("--json");
const QString YesFlag = QStringLiteral("--yes");
const QString InformFlag = QStringLiteral("--inform");
// Pass phrases and communities are never printed.
const QString Hidden = QStringLiteral("***");
// How long a try waits for the MIB files to be read before it goes on without names.
constexpr int MibWaitMs = 5000;

// V3 leaves the switch and falls to the final return, as would any value outside the three named
// ones.
QString versionName(SnmpVersion version)
{
    switch (version) {
    case SnmpVersion::V1:
        return QStringLiteral("1");
    case SnmpVersion::V2c:
        return QStringLiteral("2c");
    case SnmpVersion::V3:
        break;
    }
    return QStringLiteral("3");
}

QJsonObject requestJson(int row, const RuleTry& ruleTry, const QString& name)
{
    const SnmpRequest& request = ruleTry.request;
    const SnmpCredentials& credentials = request.credentials;
    QJsonObject json{{QStringLiteral("row"), row},
                     {QStringLiteral("mode"), operationName(ruleTry.mode)},
                     {QStringLiteral("host"), request.host},
                     {QStringLiteral("port"), int(request.port)},
                     {QStringLiteral("version"), versionName(credentials.version)},
                     {QStringLiteral("oid"), oidText(request.oid)},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("type"), ruleTry.integerRule ? QStringLiteral("Int") : QStringLiteral("String")},
                     {QStringLiteral("numberBytes"), ruleTry.numberBytes}};
    if (credentials.version == SnmpVersion::V3) {
        // Indexed by int(credentials.level), which must be 0, 1 or 2 for these three names.
        static const char* const levels[] = {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"};
        json.insert(QStringLiteral("user"), QString::fromLatin1(credentials.user));
        json.insert(QStringLiteral("securityLevel"), QLatin1String(levels[int(credentials.level)]));
        json.insert(QStringLiteral("authMode"),
                    credentials.auth == AuthProtocol::MD5 ? QStringLiteral("MD5") : QStringLiteral("SHA"));
        json.insert(QStringLiteral("privMode"),
                    credentials.priv == PrivProtocol::DES ? QStringLiteral("DES") : QStringLiteral("AES"));
        // The pass phrases are replaced by Hidden whatever their value, so the JSON never holds
        // them.
        json.insert(QStringLiteral("authPass"), Hidden);
        json.insert(QStringLiteral("privPass"), Hidden);
    } else {
        json.insert(QStringLiteral("community"), Hidden);
    }
    return json;
}

// A number as a JSON number when a double holds it exactly, else as its decimal text (Counter64).
QJsonValue numberJson(const SnmpValue& value)
{
    // A double holds every integer of magnitude up to 2^53 (9007199254740992) exactly; beyond
    // that, for example a Counter64 of 18446744073709551615, the decimal text keeps every digit.
    constexpr std::uint64_t Exact = std::uint64_t(1) << 53;
    if (isUnsigned(value.type))
        return unsignedValue(value) <= Exact ? QJsonValue(double(unsignedValue(value))) : QJsonValue(valueText(value));
    return value.integer >= -std::int64_t(Exact) && value.integer <= std::int64_t(Exact)
               ? QJsonValue(double(value.integer))
               : QJsonValue(valueText(value));
}

QJsonObject answerJson(const SnmpAnswer& answer)
{
    QJsonObject json{{QStringLiteral("outcome"), outcomeName(answer.outcome)}};
    // Only a Value outcome carries a value; other outcomes keep just their name, plus the error
    // status or ignored list below.
    if (answer.outcome == SnmpAnswer::Outcome::Value) {
        json.insert(QStringLiteral("valueType"), typeName(answer.value.type));
        // Numbers as numbers, strings without the quotes of the text form.
        const SnmpValue& value = answer.value;
        // The octet-string branches rely on valueText: a text form starting with a quote is
        // printable and goes out as the raw bytes without quotes, any other form is the hex text.
        if (isNumeric(value.type))
            json.insert(QStringLiteral("value"), numberJson(value));
        else if (value.type == SnmpValue::Type::OctetString && !valueText(value).startsWith(u'"'))
            json.insert(QStringLiteral("value"), valueText(value)); // bytes in hex
        else if (value.type == SnmpValue::Type::OctetString)
            json.insert(QStringLiteral("value"), QString::fromLatin1(value.bytes));
        else if (!valueText(value).isEmpty()) // noSuchObject and its like carry none
            json.insert(QStringLiteral("value"), valueText(value));
    }
    if (answer.outcome == SnmpAnswer::Outcome::ErrorStatus)
        json.insert(QStringLiteral("errorStatus"), errorStatusName(answer.errorStatus));
    if (!answer.ignored.isEmpty())
        json.insert(QStringLiteral("ignored"), QJsonArray::fromStringList(answer.ignored));
    return json;
}

} // namespace

CliOutcome runProbe(const QStringList& arguments)
{
    const CommandLine read = readCommandLine(QStringLiteral("probe"), arguments, {QStringLiteral("a project folder")},
                                             {RowOption, PortOption, ValueOption}, {JsonFlag, YesFlag, InformFlag});
    if (read.usage)
        return *read.usage;
    const QString& projectFolder = read.operands.first();
    const std::optional<int> row = readInteger(read.values.value(RowOption));
    if (!row || *row < 1)
        return usageError(QStringLiteral("probe needs --row N, a row of the SNMP table from 1"));
    // 0 when --port is absent; a given port is limited to 1..65535, so the cast to std::uint16_t
    // for ruleTryOf keeps its value.
    std::optional<int> port = 0;
    if (read.values.contains(PortOption)) {
        port = readInteger(read.values.value(PortOption));
        if (!port || *port < 1 || *port > 65535)
            return usageError(QStringLiteral("--port takes a UDP port from 1 to 65535"));
    }
    const bool json = read.flags.contains(JsonFlag);
    const bool confirmed = read.flags.contains(YesFlag);
    const bool inform = read.flags.contains(InformFlag);
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);

    // Rows of the SNMP table are numbered from 1 on the command line, hence the index *row - 1
    // below.
    const QString file = ProjectFiles::inFolder(projectFolder).snmpManager;
    const Result<QList<RuleRow>> rows = readRuleFile(file, snmpRulesLayout());
    if (!rows)
        return commandError(rows.error());
    // A row past the end of the file is a command error with exit code 2, naming the file.
    if (*row > rows.value().size())
        return commandError(QStringLiteral("%1 has no row %2").arg(QDir::toNativeSeparators(file)).arg(*row));
    const TextTable texts;
    const Result<RuleTry> tried = ruleTryOf(rows.value().at(*row - 1), std::uint16_t(*port), texts);
    if (!tried)
        return commandError(QStringLiteral("row %1: %2").arg(*row).arg(tried.error()));
    const bool trapRule = tried.value().mode == SnmpOperation::Trap;
    // --inform is checked only after the row is read, as the rule's mode is known only then; a
    // mismatch is a usage error.
    if (inform && !trapRule)
        return usageError(QStringLiteral("--inform is for a Trap rule; row %1 is a %2 rule")
                              .arg(*row)
                              .arg(operationName(tried.value().mode)));

    const ProgramFolders folders = locateProgramFolders(QCoreApplication::applicationDirPath());
    // The MIB loader is one shared instance; takeProblems is read only once loading has finished
    // within the wait.
    NetSnmpMibs& mibs = NetSnmpMibs::instance();
    mibs.startLoad(mibFoldersOf(folders.executableFolder, folders.dataFolder), texts);
    // Names are a help, the try is the point: a slow or stuck MIB folder only costs the names.
    QStringList mibProblems;
    if (mibs.waitForLoad(MibWaitMs))
        mibProblems = mibs.takeProblems();
    else
        mibProblems.append(QStringLiteral("the MIB files are still being read after %1 s: objects are named by number")
                               .arg(MibWaitMs / 1000));

    QString errors;
    for (const QString& problem : mibProblems)
        errors += QStringLiteral("kalidor-cli: warning: MIB: %1\n").arg(problem);
    // A version-3 trap goes out from the program's one engine ID, kept in Kalidor.xml.
    const auto engineId = [&] {
        ProgramState state;
        state.programFolder = folders.dataFolder;
        if (const QString notice = readSettingsFile(state, state.settingsFile()); !notice.isEmpty())
            errors += QStringLiteral("kalidor-cli: warning: %1\n").arg(notice);
        return keptSnmpEngineId(state);
    };
    SnmpTryConversation conversation(tried.value(), {inform, read.values.value(ValueOption), engineId}, texts, mibs);
    // --yes answers every question of the try; without it the try stops at the first.
    NetSnmpClient client;
    // Each Exchange step sends one request and feeds the reply back; any other step is a question
    // answered by --yes, until the conversation says Done.
    for (SnmpTryConversation::Next next = conversation.start(); next != SnmpTryConversation::Next::Done;) {
        next = next == SnmpTryConversation::Next::Exchange
                   ? conversation.answered(client.exchange(conversation.request()))
                   : conversation.replied(confirmed);
    }

    const RuleTry& ruleTry = conversation.current();
    QStringList lines = conversation.lines();
    // With no exchange at all, a default TryReport supplies the verdict, reason and exit code.
    TryReport last = conversation.exchanges().isEmpty() ? TryReport() : conversation.exchanges().last().report;
    int exitCode = last.exitCode;
    // Both forms put `errors` on standard error. JSON gives each exchange its answer, operation,
    // verdict, reason and messages, and then the overall verdict and reason taken from the last
    // report. Text gives a heading and the conversation's lines.
    const auto finish = [&](int code) -> CliOutcome {
        if (json) {
            QJsonArray exchanges;
            for (const TryExchange& done : conversation.exchanges()) {
                QJsonObject exchange = answerJson(done.answer);
                exchange.insert(QStringLiteral("operation"), operationName(done.operation));
                exchange.insert(QStringLiteral("verdict"), done.report.verdict);
                exchange.insert(QStringLiteral("reason"), done.report.reason);
                exchange.insert(QStringLiteral("messages"), QJsonArray::fromStringList(done.report.lines));
                exchanges.append(exchange);
            }
            QJsonObject document = requestJson(*row, ruleTry, mibs.nameOf(oidText(ruleTry.request.oid)));
            if (!ruleTry.request.engineId.isEmpty())
                document.insert(QStringLiteral("engineId"), engineIdText(ruleTry.request.engineId));
            document.insert(QStringLiteral("exchanges"), exchanges);
            document.insert(QStringLiteral("verdict"), last.verdict);
            document.insert(QStringLiteral("reason"), last.reason);
            document.insert(QStringLiteral("messages"), QJsonArray::fromStringList(lines));
            document.insert(QStringLiteral("exit"), code);
            return {code, jsonOutput(document), errors};
        }
        const SnmpRequest& request = ruleTry.request;
        const QString heading =
            QStringLiteral("Row %1: %2 %3 on %4:%5, version %6\n")
                .arg(*row)
                .arg(operationName(request.operation == SnmpOperation::Inform ? request.operation : ruleTry.mode),
                     oidText(request.oid), request.host)
                .arg(request.port)
                .arg(versionName(request.credentials.version));
        return {code, heading + lines.join(u'\n') + u'\n', errors};
    };
    // Nothing went out, for a reason told in words on standard error (and in the JSON).
    const auto notSent = [&](const char* reason, const QString& message) {
        last.verdict = QStringLiteral("not-sent");
        last.reason = QLatin1String(reason);
        errors += QStringLiteral("kalidor-cli: %1\n").arg(message);
        if (json) {
            lines.append(message);
            return finish(CliExit::Error);
        }
        return CliOutcome{CliExit::Error, QString(), errors};
    };

    const QString& stopped = conversation.stopMessage();
    // A stop with nothing sent ends as not-sent with exit code 2; a BadValue or Declined stop
    // after something was sent still prints the full report.
    switch (conversation.stop()) {
    case SnmpTryConversation::Stop::None:
        break;
    case SnmpTryConversation::Stop::InformNeedsV2:
        return notSent("inform-needs-v2c", QStringLiteral("row %1: %2").arg(*row).arg(stopped));
    case SnmpTryConversation::Stop::EngineIdNotKept:
        return notSent("engine-id-not-kept", stopped);
    case SnmpTryConversation::Stop::BadValue:
        if (!conversation.sentAnything())
            return notSent("bad-value", QStringLiteral("row %1: %2").arg(*row).arg(stopped));
        // The value does not fit the object the agent holds.
        lines.append(stopped);
        last.verdict = QStringLiteral("mismatch");
        last.reason = QStringLiteral("bad-value");
        exitCode = CliExit::Failed;
        break;
    case SnmpTryConversation::Stop::Declined:
        if (!conversation.sentAnything())
            return notSent("needs-yes", QStringLiteral("row %1 is a Trap rule: nothing sent; --yes sends it (%2)")
                                            .arg(*row)
                                            .arg(conversation.pendingText()));
        // A declined write after earlier exchanges keeps the exit code of the last report and adds
        // a line naming what was left unwritten.
        lines.append(conversation.pendingText() + QStringLiteral(": ") + texts.text(TextId::TryNotWritten) +
                     QStringLiteral(" (--yes writes it)"));
        break;
    }
    return finish(exitCode);
}

} // namespace kalidor
