// The Try conversation without an agent or a window: which exchanges go out in which order, where
// the user is asked, and why a try stops, for every kind of rule.
#include "snmp/SnmpTryConversation.h"

#include "RuleRows.h"

#include <QTest>

using namespace kalidor;

namespace {

// Names one object, so a test sees that the lookup it is given is the one used.
class OneName : public OidNames {
public:
    // Gives a symbolic name only for the sysName.0 OID and an empty string for any other OID.
    // keepsTheFindingsInOrder looks for that name in the lines, which shows the conversation used
    // this lookup.
    QString nameOf(const QString& numericOid) override
    {
        return numericOid == QStringLiteral("1.3.6.1.2.1.1.5.0") ? QStringLiteral("SNMPv2-MIB::sysName.0") : QString();
    }
    // No name ever resolves back to a number, so nothing in these tests can depend on a reverse
    // lookup.
    std::optional<QString> numericOf(const QString&) override { return std::nullopt; }
};

// Builds an answer that carries a value, of type Integer. It stands for an agent's reply to a
// read, or for a write answered with what was written.
SnmpAnswer integerAnswer(qint64 value)
{
    SnmpAnswer answer;
    answer.outcome = SnmpAnswer::Outcome::Value;
    answer.value.type = SnmpValue::Type::Integer;
    answer.value.integer = value;
    return answer;
}

// Builds an answer of the given kind, with no integer set. Tests use it for outcomes such as Sent,
// Confirmed and NoAnswer, or for a Value whose type is NoSuchInstance.
SnmpAnswer outcome(SnmpAnswer::Outcome kind, SnmpValue::Type type = SnmpValue::Type::None)
{
    SnmpAnswer answer;
    answer.outcome = kind;
    answer.value.type = type;
    return answer;
}

RuleTry ruleTry(const QString& mode, const QString& version)
{
    RuleRow row = validSnmpRule(QStringLiteral("127.0.0.1"));
    cell(row, SnmpColumn::Mode) = mode;
    cell(row, SnmpColumn::Version) = version;
    return ruleTryOf(row, 0, TextTable()).value();
}

} // namespace

// QTest data columns and QFETCH can only hold these types once they are registered as metatypes.
Q_DECLARE_METATYPE(SnmpTryConversation::Stop)
Q_DECLARE_METATYPE(SnmpAnswer)
Q_DECLARE_METATYPE(RuleTry)

class TestSnmpTryConversation : public QObject {
    Q_OBJECT

private slots:
    void followsTheRule_data()
    {
        QTest::addColumn<RuleTry>("tried");
        QTest::addColumn<bool>("inform");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("engineIdKept");
        QTest::addColumn<SnmpAnswer>("read"); // the agent's answer to the first exchange
        QTest::addColumn<QList<bool>>("replies");
        QTest::addColumn<QString>("trace"); // exchanges by operation, questions by the reply
        QTest::addColumn<SnmpTryConversation::Stop>("stop");
        QTest::addColumn<qint64>("sent"); // the integer the last exchange carried

        using Stop = SnmpTryConversation::Stop;
        using Outcome = SnmpAnswer::Outcome;
        const RuleTry get = ruleTry("Get", "2");
        const RuleTry set = ruleTry("Set", "2");
        const RuleTry trap = ruleTry("Trap", "2");
        const SnmpAnswer sent = outcome(Outcome::Sent);
        const QList<bool> yes{true};
        const QList<bool> no{false};
        // A Get makes one exchange and asks nothing. The sent column stays 0 here because the test
        // checks the carried integer only when the last operation is not a Get.
        QTest::newRow("get") << get << false << "7" << true << integerAnswer(5) << yes << "get" << Stop::None
                             << qint64(0);
        QTest::newRow("get ignores inform")
            << get << true << "" << true << integerAnswer(5) << yes << "get" << Stop::None << qint64(0);
        // A Set reads first, asks the user, and only then writes the value 7.
        QTest::newRow("set agreed") << set << false << "7" << true << integerAnswer(5) << yes << "get ?yes set"
                                    << Stop::None << qint64(7);
        // With an empty value, the write carries the integer it read: the read answered 5, so 5 is
        // sent.
        QTest::newRow("set without a value writes what it read")
            << set << false << "" << true << integerAnswer(5) << yes << "get ?yes set" << Stop::None << qint64(5);
        QTest::newRow("set declined") << set << false << "7" << true << integerAnswer(5) << no << "get ?no"
                                      << Stop::Declined << qint64(0);
        // The read goes out, but "70000" is refused as a value the rule cannot hold. The try stops
        // with BadValue before any question is asked.
        QTest::newRow("set of a value the rule cannot hold")
            << set << false << "70000" << true << integerAnswer(5) << yes << "get" << Stop::BadValue << qint64(0);
        // When the read finds no such instance, the try ends after the read without asking. No
        // stop reason is recorded.
        QTest::newRow("set of a missing object")
            << set << false << "7" << true << outcome(Outcome::Value, SnmpValue::Type::NoSuchInstance) << yes << "get"
            << Stop::None << qint64(0);
        QTest::newRow("set without an answer")
            << set << false << "7" << true << outcome(Outcome::NoAnswer) << yes << "get" << Stop::None << qint64(0);
        // A trap makes no read: the question comes first, then the trap carries 3.
        QTest::newRow("trap agreed") << trap << false << "3" << true << sent << yes << "?yes trap" << Stop::None
                                     << qint64(3);
        QTest::newRow("inform agreed") << trap << true << "3" << true << outcome(Outcome::Confirmed) << yes
                                       << "?yes inform" << Stop::None << qint64(3);
        QTest::newRow("trap declined") << trap << false << "3" << true << sent << no << "?no" << Stop::Declined
                                       << qint64(0);
        // A value that is not a number stops the trap before any question or exchange, so the
        // trace is empty.
        QTest::newRow("trap of a value the rule cannot hold")
            << trap << false << "three" << true << sent << yes << "" << Stop::BadValue << qint64(0);
        // On version 1, an inform stops before anything is sent.
        QTest::newRow("inform of version 1")
            << ruleTry("Trap", "1") << true << "3" << true << sent << yes << "" << Stop::InformNeedsV2 << qint64(0);
        QTest::newRow("version-3 trap with the engine ID")
            << ruleTry("Trap", "3") << false << "3" << true << sent << yes << "?yes trap" << Stop::None << qint64(3);
        // On version 3, if the kept engine ID cannot be read, the trap stops with EngineIdNotKept
        // and nothing is sent.
        QTest::newRow("version-3 trap without it")
            << ruleTry("Trap", "3") << false << "3" << false << sent << yes << "" << Stop::EngineIdNotKept << qint64(0);
        // A version-3 inform goes out even though the engine ID is unreadable.
        QTest::newRow("version-3 inform needs none")
            << ruleTry("Trap", "3") << true << "3" << false << outcome(Outcome::Confirmed) << yes << "?yes inform"
            << Stop::None << qint64(3);
    }

    void followsTheRule()
    {
        QFETCH(RuleTry, tried);
        QFETCH(bool, inform);
        QFETCH(QString, value);
        QFETCH(bool, engineIdKept);
        QFETCH(SnmpAnswer, read);
        QFETCH(QList<bool>, replies);
        QFETCH(QString, trace);
        QFETCH(SnmpTryConversation::Stop, stop);
        QFETCH(qint64, sent);

        // A fixed engine ID. The test only compares it with what the last request carries.
        const QByteArray engineId = QByteArray::fromHex("800000000601020304");
        // Counts how often the conversation asks for the kept engine ID, so the test can check it
        // is asked at most once.
        int engineIdAsked = 0;
        const auto keptEngineId = [&]() -> Result<QByteArray> {
            ++engineIdAsked;
            return engineIdKept ? Result<QByteArray>::success(engineId)
                                : Result<QByteArray>::failure(QStringLiteral("unreadable"));
        };
        const TextTable texts;
        OneName names;
        SnmpTryConversation conversation(tried, {inform, value, keptEngineId}, texts, names);
        QStringList steps;
        QList<SnmpRequest> requests;
        auto next = conversation.start();
        // Drives the conversation until it reports Done. The bound of 8 turns a conversation that
        // never ends into a failure instead of a hang.
        for (int step = 0; next != SnmpTryConversation::Next::Done; ++step) {
            QVERIFY2(step < 8, "the conversation does not end");
            // An Exchange step records the request and its operation name. Any other step is a
            // question for the user.
            if (next == SnmpTryConversation::Next::Exchange) {
                requests.append(conversation.request());
                steps.append(operationName(conversation.request().operation));
                // The read (or the trap) gets the scripted answer; a write is answered as written.
                next = conversation.answered(requests.size() == 1 ? read : integerAnswer(sent));
            } else {
                // A question must come only while scripted replies remain, and its text must end
                // with the pending action.
                QVERIFY(!replies.isEmpty());
                QVERIFY2(conversation.question().endsWith(conversation.pendingText()),
                         qPrintable(conversation.question()));
                const bool reply = replies.takeFirst();
                steps.append(reply ? QStringLiteral("?yes") : QStringLiteral("?no"));
                next = conversation.replied(reply);
            }
        }
        // The trace joins the steps with spaces, for example "get ?yes set" for an agreed Set.
        QCOMPARE(steps.join(u' '), trace);
        QCOMPARE(conversation.stop(), stop);
        QCOMPARE(conversation.exchanges().size(), requests.size());
        // sentAnything() must agree with whether any request went out, including on rows that stop
        // before the first exchange.
        QCOMPARE(conversation.sentAnything(), !requests.isEmpty());
        // Only a finished try, or one the user declined, has no stop message. Every other stop
        // reason explains itself.
        QCOMPARE(conversation.stopMessage().isEmpty(),
                 stop == SnmpTryConversation::Stop::None || stop == SnmpTryConversation::Stop::Declined);
        // Every request, whether a read, a write or a trap, targets the rule's own OID.
        for (const SnmpRequest& request : requests)
            QCOMPARE(request.oid, tried.request.oid);
        // The last write, trap or inform must carry the expected integer, for example 5 when a Set
        // had no value and wrote back what it read.
        if (!requests.isEmpty() && requests.last().operation != SnmpOperation::Get)
            QCOMPARE(requests.last().value.integer, sent);
        // The engine ID is asked for a version-3 trap only, and goes with it.
        const bool v3Trap =
            tried.mode == SnmpOperation::Trap && !inform && tried.request.credentials.version == SnmpVersion::V3;
        QCOMPARE(engineIdAsked, v3Trap ? 1 : 0);
        // A version-3 trap carries the kept engine ID. Every other request carries an empty one.
        if (!requests.isEmpty())
            QCOMPARE(requests.last().engineId, v3Trap ? engineId : QByteArray());
    }

    // The findings in order: the read, the write it leads to, the write's answer; objects named
    // through the lookup the conversation was given.
    void keepsTheFindingsInOrder()
    {
        const TextTable texts;
        OneName names;
        // The engine ID function is left empty. A version-2 Set never asks for it.
        SnmpTryConversation conversation(ruleTry("Set", "2"), {false, QStringLiteral("7"), {}}, texts, names);
        QCOMPARE(conversation.start(), SnmpTryConversation::Next::Exchange);
        QCOMPARE(conversation.answered(integerAnswer(5)), SnmpTryConversation::Next::Ask);
        const QStringList read = conversation.lines();
        QVERIFY2(read.join(u'\n').contains(QStringLiteral("SNMPv2-MIB::sysName.0")), qPrintable(read.join(u'\n')));
        // The pending text names the type, the value, the numeric OID and the target with its
        // port.
        QCOMPARE(conversation.pendingText(), QStringLiteral("Write INTEGER 7 to 1.3.6.1.2.1.1.5.0 (127.0.0.1:161)"));
        QCOMPARE(conversation.replied(true), SnmpTryConversation::Next::Exchange);
        QCOMPARE(conversation.request().operation, SnmpOperation::Set);
        QCOMPARE(conversation.answered(integerAnswer(7)), SnmpTryConversation::Next::Done);
        const QStringList lines = conversation.lines();
        // The lines collected after the write begin with the lines of the read, unchanged.
        QCOMPARE(lines.mid(0, read.size()), read);
        // Next come the write that was agreed, then the lines of the write's own report.
        QCOMPARE(lines.value(read.size()), conversation.pendingText());
        QCOMPARE(lines.mid(read.size() + 1), conversation.exchanges().last().report.lines);
        QCOMPARE(conversation.exchanges().first().operation, SnmpOperation::Get);
        QCOMPARE(conversation.exchanges().last().operation, SnmpOperation::Set);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSnmpTryConversation)
#include "tst_snmptryconversation.moc"
