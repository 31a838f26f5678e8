// kalidor-cli probe against agents that lie: answers naming another object, coming from another
// port or carrying another request ID are not taken for the answer; unsigned numbers up to 2^64-1
// show unsigned; a value the rule could not hold is never written or sent; an answer that fails
// authentication here is told as a wrong pass phrase, not as silence. The verdict of every run is
// read from its --json output.
#include "snmp/SnmpRulesFile.h"

#include "FakeSnmpAgent.h"
#include "JsonOutput.h"
#include "ProcessRun.h"
#include "ProjectFixture.h"
#include "RuleRows.h"
#include "SnmpAgents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kalidor;
using Reply = FakeSnmpAgent::Reply;

// Lets QTest::addColumn and QFETCH carry a single Reply and a list of them as row data; without
// these declarations the columns of answers_data and setValueMustFitTheRule_data do not compile.
Q_DECLARE_METATYPE(FakeSnmpAgent::Reply)
Q_DECLARE_METATYPE(QList<FakeSnmpAgent::Reply>)

namespace {

// The same object as the dotted OID the rule asks for in rule(), so a reply encoded with it would
// be the expected answer.
const QList<std::uint32_t> SysName{1, 3, 6, 1, 2, 1, 1, 5, 0};
// A different object than the rule asks for, used only to forge an answer that names another OID.
const QList<std::uint32_t> SysLocation{1, 3, 6, 1, 2, 1, 1, 6, 0};

// A reply with tag 0x04 (OCTET STRING) whose other fields are false, 0 and empty, the same as in
// every row where the probe's verdict is "fits".
Reply text(const QByteArray& value)
{
    return {false, 0, {}, 0x04, value};
}

// JSON values compared as their text: 5 and 5.0 alike, an absent value as null.
QByteArray jsonText(const QJsonValue& value)
{
    // Wraps the value in an array because QJsonDocument holds only arrays or objects; an undefined
    // value inside an array is written as null, so a missing exchange value compares equal to
    // QJsonValue::Undefined, e.g. both give "[null]".
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}

// Joins the "messages" array of the JSON output with newlines; if the key is absent the result is
// empty, so any contains() check against non-empty words fails.
QString messagesOf(const QJsonObject& json)
{
    QStringList lines;
    for (const QJsonValue& line : json.value("messages").toArray())
        lines.append(line.toString());
    return lines.join(u'\n');
}

} // namespace

// One fake agent and one project folder serve every row of every test, so each row first scripts
// the agent and probe() rewrites the rule file before the CLI runs.
class TestHostileAgent : public QObject {
    Q_OBJECT

private:
    // Its port is passed to every run; script() or relay() must be called before probe() so the
    // agent knows how to answer.
    FakeSnmpAgent m_agent;
    ProjectFixture m_project;

    // Probes a single rule of the project, written anew, on the fake agent.
    ProcessRun probe(const RuleRow& rule, const QStringList& more = {})
    {
        // QVERIFY returns from the enclosing function, which must return void, so it is wrapped in
        // a lambda; a failed write is still recorded, but the CLI is run anyway.
        [&] { QVERIFY(writeRuleFile(m_project.filePath("SNMP_Manager.xml"), {rule}, snmpRulesLayout())); }();
        // The file holds only this one rule, hence --row 1; --json gives the output that every
        // test reads its verdict from.
        return runCli(
            QStringList{"probe", m_project.path(), "--row", "1", "--port", QString::number(m_agent.port), "--json"} +
            more);
    }
    static RuleRow rule(const QString& type, int bytes, const QString& mode = QStringLiteral("Get"))
    {
        RuleRow row = validSnmpRule(QStringLiteral("127.0.0.1"), QStringLiteral("1.3.6.1.2.1.1.5.0"));
        cell(row, SnmpColumn::Type) = type;
        cell(row, SnmpColumn::Number_Bytes) = QString::number(bytes);
        cell(row, SnmpColumn::Mode) = mode;
        return row;
    }

private slots:
    // Each answer the agent gives, and what the probe makes of it.
    void answers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QJsonValue>("value"); // the JSON value of the answer; undefined: no value

        // The encoded sysLocation OID; a reply carrying it names an object the rule did not ask
        // for.
        const QByteArray otherOid = FakeSnmpAgent::oid(SysLocation);
        const Reply forgedOid{false, 0, otherOid, 0x04, "forged"};
        const Reply otherPort{true, 0, {}, 0x04, "forged"};
        const Reply otherId{false, 7, {}, 0x04, "forged"};
        // Dropped answers count as ignored, so the run ends with exit 2 and reason
        // ignored-answers, and the message names both OIDs.
        QTest::newRow("another object only")
            << "String" << 32 << QList<Reply>{forgedOid} << 2 << "no-answer"
            << "ignored-answers"
            << "an answer for 1.3.6.1.2.1.1.6.0, not for 1.3.6.1.2.1.1.5.0" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("another object, then the object")
            << "String" << 32 << QList<Reply>{forgedOid, text("plant")} << 0 << "fits"
            << "fits"
            << "= OCTET STRING \"plant\"" << QJsonValue("plant");
        QTest::newRow("another port only") << "String" << 32 << QList<Reply>{otherPort} << 2 << "no-answer"
                                           << "ignored-answers"
                                           << "not from 127.0.0.1:" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("another port, then the agent's")
            << "String" << 32 << QList<Reply>{otherPort, text("plant")} << 0 << "fits"
            << "fits"
            << "= OCTET STRING \"plant\"" << QJsonValue("plant");
        // Unlike the forged OID and port rows, the reason here is timeout, not ignored-answers: a
        // reply with another request ID is not told among the ignored ones.
        QTest::newRow("another request ID only") << "String" << 32 << QList<Reply>{otherId} << 2 << "no-answer"
                                                 << "timeout"
                                                 << "No answer in time" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("another request ID, then the right one")
            << "String" << 32 << QList<Reply>{otherId, text("plant")} << 0 << "fits"
            << "fits"
            << "= OCTET STRING \"plant\"" << QJsonValue("plant");
        // Tag 0x46 is Counter64; its JSON value is a string because a double cannot hold
        // 18446744073709551615 exactly.
        QTest::newRow("Counter64 at 2^64-1")
            << "Int" << 8 << QList<Reply>{{false, 0, {}, 0x46, FakeSnmpAgent::unsignedInteger(~std::uint64_t(0))}} << 0
            << "fits"
            << "fits"
            << "= Counter64 18446744073709551615" << QJsonValue("18446744073709551615");
        // Gauge32 (tag 0x42) at its maximum stays a JSON number, since 4294967295 is exact in a
        // double.
        QTest::newRow("Gauge32 at 2^32-1")
            << "Int" << 4 << QList<Reply>{{false, 0, {}, 0x42, FakeSnmpAgent::unsignedInteger(0xFFFFFFFFU)}} << 0
            << "fits"
            << "fits"
            << "= Gauge32 4294967295" << QJsonValue(4294967295.0);
        // Counter32 (tag 0x41) counts as 4 bytes whatever its value, so even 5 gives "4 > 2"; the
        // value is still reported.
        QTest::newRow("Counter32 into two bytes")
            << "Int" << 2 << QList<Reply>{{false, 0, {}, 0x41, FakeSnmpAgent::unsignedInteger(5)}} << 1 << "mismatch"
            << "too-few-bytes"
            << "4 > 2" << QJsonValue(5);
        // -1 fits one byte, so a signed INTEGER is measured by its own size, not by a fixed width.
        QTest::newRow("INTEGER -1 in one byte")
            << "Int" << 1 << QList<Reply>{{false, 0, {}, 0x02, FakeSnmpAgent::integer(-1)}} << 0 << "fits"
            << "fits"
            << "= INTEGER -1" << QJsonValue(-1);
        // Tag 0x81 is the noSuchInstance exception; the verdict is error with no value.
        QTest::newRow("noSuchInstance") << "String" << 32 << QList<Reply>{{false, 0, {}, 0x81, {}}} << 1 << "error"
                                        << "no-such-instance"
                                        << "(noSuchInstance)" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("Int rule on a string") << "Int" << 4 << QList<Reply>{text("12")} << 1 << "mismatch"
                                              << "int-on-string"
                                              << "holds no number: OCTET STRING" << QJsonValue("12");
        // C1 controls are not text: the bytes are shown in hex.
        QTest::newRow("C1 control in a string") << "String" << 8
                                                << QList<Reply>{text("a\x85\x9b"
                                                                     "b")}
                                                << 0 << "fits"
                                                << "fits"
                                                << "= OCTET STRING 61 85 9B 62" << QJsonValue("61 85 9B 62");
    }
    // Scripts the agent, probes one rule, then checks the text messages, the process exit code,
    // the top-level JSON and the first exchange against the row.
    void answers()
    {
        QFETCH(QString, type);
        QFETCH(int, bytes);
        QFETCH(QList<Reply>, replies);
        QFETCH(int, exitCode);
        QFETCH(QString, verdict);
        QFETCH(QString, reason);
        QFETCH(QString, words);
        QFETCH(QJsonValue, value);
        m_agent.script(replies);
        const ProcessRun run = probe(rule(type, bytes));
        const QJsonObject json = parsedJson(run);
        const QString messages = messagesOf(json);
        QVERIFY2(messages.contains(words), qPrintable(messages));
        // Every forged reply carries "forged", so this proves no ignored payload ever reaches the
        // messages.
        QVERIFY2(!messages.contains("forged"), qPrintable(messages));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(json.value("exit").toInt(), exitCode);
        QCOMPARE(json.value("verdict").toString(), verdict);
        QCOMPARE(json.value("reason").toString(), reason);
        // at(0) on an empty array gives an undefined value and thus an empty object, so rows
        // without an exchange compare the value as null.
        const QJsonObject exchange = json.value("exchanges").toArray().at(0).toObject();
        QCOMPARE(exchange.value("verdict").toString(), verdict);
        QCOMPARE(jsonText(exchange.value("value")), jsonText(value));
    }

    // A value the rule could not hold is refused before anything is written: the agent gets the
    // read and no Set, also with --yes.
    void setValueMustFitTheRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<Reply>("current");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("words"); // empty: the value is written
        // The current value the agent returns to the read that comes before any Set.
        const Reply number{false, 0, {}, 0x02, FakeSnmpAgent::integer(5)};
        // 70000 needs three bytes as a signed number, while 65535 and -32768 below are accepted,
        // so two bytes allow -32768 to 65535.
        QTest::newRow("70000 in two bytes") << "Int" << 2 << number << "70000"
                                            << "does not fit the rule's Number of bytes: 70000 (3 > 2)";
        QTest::newRow("-40000 in two bytes") << "Int" << 2 << number << "-40000"
                                             << "(3 > 2)";
        QTest::newRow("65535 in two bytes") << "Int" << 2 << number << "65535"
                                            << "";
        QTest::newRow("-32768 in two bytes") << "Int" << 2 << number << "-32768"
                                             << "";
        // 256 needs two bytes, one more than the rule has.
        QTest::newRow("256 in one byte") << "Int" << 1 << number << "256"
                                         << "(2 > 1)";
        QTest::newRow("no integer") << "Int" << 4 << number << "12x"
                                    << "is no integer: 12x";
        QTest::newRow("text longer than the bytes") << "String" << 4 << text("ab") << "abcdef"
                                                    << "6 > 4";
        QTest::newRow("text of the bytes") << "String" << 4 << text("ab") << "abcd"
                                           << "";
        // The euro sign is U+20AC, beyond Latin-1, so it has no single-byte form.
        QTest::newRow("character above U+00FF")
            << "String" << 8 << text("ab") << QStringLiteral("\u20acuro") << "(above U+00FF): U+20AC";
        // An empty value omits --value, so the current value is written back; a Counter64 of
        // 2^64-1 is refused because an INTEGER cannot carry it.
        QTest::newRow("current Counter64 written back")
            << "Int" << 8 << Reply{false, 0, {}, 0x46, FakeSnmpAgent::unsignedInteger(~std::uint64_t(0))} << ""
            << "beyond what an INTEGER carries";
        QTest::newRow("current string too long written back") << "String" << 2 << text("abc") << ""
                                                              << "3 > 2";
    }
    // --yes is always given, so a refusal here comes from the value alone.
    void setValueMustFitTheRule()
    {
        QFETCH(QString, type);
        QFETCH(int, bytes);
        QFETCH(Reply, current);
        QFETCH(QString, value);
        QFETCH(QString, words);
        m_agent.script({current});
        QStringList more{"--yes"};
        // Without --value the probe writes back the value it read.
        if (!value.isEmpty())
            more += QStringList{"--value", value};
        const ProcessRun run = probe(rule(type, bytes, "Set"), more);
        const QJsonObject json = parsedJson(run);
        if (words.isEmpty()) {
            // 0xA0 is GetRequest and 0xA3 SetRequest: an accepted value is read, then written.
            QCOMPARE(m_agent.requestTags(), (QList<std::uint8_t>{0xA0, 0xA3}));
            return;
        }
        QVERIFY2(messagesOf(json).contains(words), qPrintable(messagesOf(json)));
        // A refused value leaves only the read, with exit 1, mismatch and bad-value.
        QCOMPARE(m_agent.requestTags(), QList<std::uint8_t>{0xA0});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(json.value("verdict").toString(), QStringLiteral("mismatch"));
        QCOMPARE(json.value("reason").toString(), QStringLiteral("bad-value"));
    }

    // A trap is not sent with a value the rule could not hold, nor without --yes: JSON says so.
    void trapNotSent_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        // 300 needs two bytes but the rule has one.
        QTest::newRow("value too big") << QStringList{"--value", "300", "--yes"} << "bad-value";
        // 30 fits, so only the missing --yes stops the trap.
        QTest::newRow("without --yes") << QStringList{"--value", "30"} << "needs-yes";
    }
    // The agent is scripted with no replies; nothing should reach it, and the JSON must show
    // not-sent with no exchanges.
    void trapNotSent()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        m_agent.script({});
        const ProcessRun run = probe(rule("Int", 1, "Trap"), arguments);
        const QJsonObject json = parsedJson(run);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(json.value("verdict").toString(), QStringLiteral("not-sent"));
        QCOMPARE(json.value("reason").toString(), reason);
        QCOMPARE(json.value("exchanges").toArray().size(), 0);
        QVERIFY(run.err.contains("kalidor-cli: row 1"));
        // kalidor-cli has ended: what it sent is queued before the test's own datagram.
        m_agent.sendMarker();
        // Waits up to 5 s for the agent to take the test's own datagram.
        QTRY_VERIFY_WITH_TIMEOUT(m_agent.markerTaken(), 5000);
        // One datagram in all means only the marker arrived, so the CLI sent nothing.
        QCOMPARE(m_agent.received(), 1);
        QVERIFY(m_agent.requestTags().isEmpty());
    }

    // The answers of a real agent, spoiled on their way back: they fail authentication here, which
    // net-snmp counts. That is a wrong pass phrase or protocol in the rule, not silence.
    void answerFailingAuthenticationHere()
    {
        // Needs a real SNMP agent to relay to; the test is skipped, with the reason, if none is
        // running.
        SnmpAgents agents;
        if (!agents.running)
            QSKIP(qPrintable(QStringLiteral("no SNMP agent to relay to: ") + agents.reason));
        // An SNMPv3 Auth Priv rule using the real agent's SHA user and pass phrases, so only the
        // spoiling of the answers can make authentication fail.
        RuleRow row = rule("String", 32);
        cell(row, SnmpColumn::Version) = QStringLiteral("3");
        cell(row, SnmpColumn::User) = QLatin1String(SnmpAgents::ShaUser);
        cell(row, SnmpColumn::Auth_Pass) = QLatin1String(SnmpAgents::ShaAuthPass);
        cell(row, SnmpColumn::Priv_Pass) = QLatin1String(SnmpAgents::AesPrivPass);
        cell(row, SnmpColumn::Security_Level) = QStringLiteral("Auth Priv");
        // The fake agent forwards the probe to the real agent and passes its answers back.
        m_agent.relay(agents.agentPort);
        const ProcessRun run = probe(row);
        const QJsonObject json = parsedJson(run);
        // A failed digest is exit 1, error, answer-wrong-digest, not a no-answer timeout.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(json.value("verdict").toString(), QStringLiteral("error"));
        QCOMPARE(json.value("reason").toString(), QStringLiteral("answer-wrong-digest"));
        QVERIFY2(messagesOf(json).contains("failed authentication here"), qPrintable(messagesOf(json)));
    }
};

// No GUI is needed; the core event loop still runs, which QTRY_VERIFY_WITH_TIMEOUT relies on.
QTEST_GUILESS_MAIN(TestHostileAgent)
#include "tst_hostileagent.moc"
