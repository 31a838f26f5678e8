// Update Device in the core: the stored address split into the four fields, the reachability
// test's attempts (with a scripted echo and a simulated clock), a real echo to 127.0.0.1, and the
// updater's job file.
#include "common/XmlElement.h"
#include "deviceupdate/DeviceAddress.h"
#include "deviceupdate/ReachabilityTest.h"
#include "deviceupdate/UpdateJob.h"

#include "TestFiles.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalidor;

namespace {

// An echo whose attempts are scripted: each entry is the payload bytes of one attempt's reply (0:
// silent), delivered when the simulated clock reaches its time; an empty script answers
// "unresolvable". The simulated clock advances 10 ms per wait step.
class ScriptedEcho : public IcmpEcho {
public:
    // Records the host and payload of each attempt. It then takes the next scripted reply size: a
    // nonzero size is due 3 ms later, and 0 is due after the full time-out. A silent attempt
    // therefore still ends with replied(0).
    Status send(const QString& host, const QByteArray& payload, int timeoutMs) override
    {
        hosts.append(host);
        payloads.append(payload);
        if (unresolvable)
            return Status::failure(QStringLiteral("Cannot resolve the address ") + host);
        // Once the script runs out, every further attempt is silent.
        const int bytes = replies.isEmpty() ? 0 : replies.takeFirst();
        m_pending = bytes;
        m_dueAt = now + (bytes > 0 ? 3 : timeoutMs);
        m_waiting = true;
        return Status::success();
    }
    void step()
    {
        // Each step advances 10 ms, so a reply due 3 ms after send is delivered by the very next
        // step.
        now += 10;
        if (m_waiting && now >= m_dueAt) {
            m_waiting = false;
            // Emits at most once per send, because m_waiting is cleared first.
            emit replied(m_pending);
        }
    }

    QList<int> replies;
    bool unresolvable = false;
    QStringList hosts;
    QList<QByteArray> payloads;
    // The simulated time in ms, which the tests hand to ReachabilityTest as its clock.
    qint64 now = 0;

private:
    int m_pending = 0;
    qint64 m_dueAt = 0;
    bool m_waiting = false;
};

} // namespace

class TestUpdateDevice : public QObject {
    Q_OBJECT

private slots:
    void splitAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("fields"); // empty: the fields keep what they hold
        QTest::newRow("plain") << "192.168.2.205" << QStringList{"192", "168", "2", "205"};
        QTest::newRow("blanks around the parts") << " 10 . 0 .1. 7 " << QStringList{"10", "0", "1", "7"};
        QTest::newRow("hexadecimal part kept as written") << "$C0.168.0.1" << QStringList{"$C0", "168", "0", "1"};
        QTest::newRow("five parts") << "1.2.3.4.5" << QStringList();
        QTest::newRow("three parts") << "1.2.3" << QStringList();
        QTest::newRow("a part above 255") << "1.2.3.256" << QStringList();
        QTest::newRow("a word") << "10.0.x.1" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
    }
    void splitAddress()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, fields);
        const std::optional<AddressFields> split = splitDeviceAddress(stored);
        QCOMPARE(split.has_value(), !fields.isEmpty());
        if (split)
            QCOMPARE(QStringList(split->begin(), split->end()), fields);
    }

    void attempts_data()
    {
        QTest::addColumn<QList<int>>("replies");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("ping_res");
        QTest::addColumn<int>("attempts");
        QTest::newRow("answering: two replies") << QList<int>{9, 9} << true << 1 << 2;
        // The test passes once two attempts have been answered, even with a silent attempt between
        // them.
        QTest::newRow("answer, miss, answer passes after the third") << QList<int>{9, 0, 9} << true << 1 << 3;
        // 400 ms per silent attempt: the attempt that starts before 5 s have passed is the last.
        QTest::newRow("silent") << QList<int>{} << false << 2 << 13;
        // The answered first attempt ends after one 10 ms step, so 13 silent attempts still start
        // before 5 s, making 14 in all.
        QTest::newRow("answers once, then silent") << QList<int>{9} << false << 2 << 14;
    }
    void attempts()
    {
        QFETCH(QList<int>, replies);
        QFETCH(bool, reachable);
        QFETCH(int, ping_res);
        QFETCH(int, attempts);
        ScriptedEcho echo;
        echo.replies = replies;
        // The wait step and the clock both drive the scripted echo, so the test runs on simulated
        // time without real waiting.
        ReachabilityTest test(
            echo, [&] { echo.step(); }, [&] { return echo.now; });
        const PingOutcome outcome = test.sendPing(QStringLiteral("10.0.0.5"));
        QCOMPARE(outcome.reachable, reachable);
        QCOMPARE(outcome.ping_res, ping_res);
        QCOMPARE(outcome.attempts, attempts);
        QVERIFY(outcome.error.isEmpty());
        QCOMPARE(echo.payloads.first(), QByteArray("10.0.0.5")); // the address text is the payload
    }

    void unresolvableHostEndsTheTestAtOnce()
    {
        ScriptedEcho echo;
        echo.unresolvable = true;
        ReachabilityTest test(
            echo, [&] { echo.step(); }, [&] { return echo.now; });
        // The failure comes from the unresolvable flag, not from the three-part address.
        const PingOutcome outcome = test.sendPing(QStringLiteral("10.0.0"));
        QVERIFY(!outcome.reachable);
        // A send that fails ends the test after its single attempt with ping_res 0, and the error
        // names the host.
        QCOMPARE(outcome.ping_res, 0);
        QCOMPARE(outcome.attempts, 1);
        QVERIFY(outcome.error.contains(QStringLiteral("10.0.0")));
    }

    // A real echo to this machine, by every method this user and system offer.
    void realEchoToLoopback_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("datagram socket") << int(EchoMethod::DatagramSocket);
        QTest::newRow("raw socket") << int(EchoMethod::RawSocket);
        QTest::newRow("ping program") << int(EchoMethod::PingProgram);
    }
    void realEchoToLoopback()
    {
        QFETCH(int, method);
        const std::unique_ptr<IcmpEcho> echo = makeEcho(EchoMethod(method));
        // makeEcho returns no echo for a method this user or system lacks.
        if (!echo)
            QSKIP("this user or system does not offer this echo method");
        QSignalSpy replied(echo.get(), &IcmpEcho::replied);
        const QByteArray payload("127.0.0.1");
        constexpr int TimeoutMs = 400;
        QVERIFY(echo->send(QStringLiteral("127.0.0.1"), payload, TimeoutMs));
        // Waits up to the time-out plus 1600 ms for the reply to arrive.
        QVERIFY(replied.wait(TimeoutMs + 1600));
        QCOMPARE(replied.size(), 1);
        // The signal carries the reply's payload size, which must equal the nine bytes sent.
        QCOMPARE(replied.first().first().toInt(), int(payload.size()));
        // Exactly one notification per echo: none follows when its time-out comes due either.
        QVERIFY(!replied.wait(TimeoutMs + 200));
        QCOMPARE(replied.size(), 1);

        QElapsedTimer clock;
        clock.start();
        // Real events run in 10 ms steps against a real clock; loopback answers every attempt, so
        // two attempts pass, as in the scripted answering case.
        ReachabilityTest test(
            *echo, [] { letEventsRunFor(10); }, [&] { return clock.elapsed(); });
        const PingOutcome outcome = test.sendPing(QStringLiteral("127.0.0.1"));
        QVERIFY(outcome.reachable);
        QCOMPARE(outcome.attempts, 2);
    }

    void jobFile_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("readBack");
        QTest::addColumn<QStringList>("files");    // Ope_FileName of each operation, in order
        QTest::addColumn<QStringList>("goToApp");  // Ope_GoToApp_After of each
        QTest::addColumn<QStringList>("writeCss"); // Ope_Write_CSS of each
        // With two operations, only the last one goes to the application afterwards, and only the
        // firmware one writes CSS.
        QTest::newRow("firmware + configuration")
            << UpdateOption::FirmwareAndConfiguration << false << QStringList{"MASTER/Sim3804.sim", "P/bin/bank.bin"}
            << QStringList{"0", "1"} << QStringList{"1", "0"};
        QTest::newRow("firmware, read back") << UpdateOption::Firmware << true << QStringList{"MASTER/Sim3804.sim"}
                                             << QStringList{"1"} << QStringList{"1"};
        QTest::newRow("configuration") << UpdateOption::Configuration << false << QStringList{"P/bin/bank.bin"}
                                       << QStringList{"1"} << QStringList{"0"};
    }
    void jobFile()
    {
        QFETCH(int, option);
        QFETCH(bool, readBack);
        QFETCH(QStringList, files);
        QFETCH(QStringList, goToApp);
        QFETCH(QStringList, writeCss);
        QTemporaryDir folder;
        // The fields are address, option, readBack, the firmware folder and the configuration
        // folder. The expected file names lie under "MASTER" and "P".
        UpdateJob job{QStringLiteral("10.0.0.5"), option, readBack, QDir::toNativeSeparators(folder.filePath("MASTER")),
                      QDir::toNativeSeparators(folder.filePath("P"))};
        const QString path = jobFilePath(folder.path());
        // An earlier job of another kind leaves nothing behind.
        QVERIFY(writeJobFile(path, UpdateJob{QStringLiteral("1.1.1.1"), (option + 1) % 3, !readBack, {}, {}}));
        QVERIFY(writeJobFile(path, job));

        const Result<XmlElement> read = readXmlFile(path);
        QVERIFY(read);
        const XmlElement& root = read.value();
        QCOMPARE(root.name, QStringLiteral("Ethernet_Update"));
        QStringList names;
        for (const XmlElement& element : root.children)
            names.append(element.name + u'=' + element.plainText().value_or(QStringLiteral("<elements>")));
        // The root's children must appear in exactly this order with these values.
        QCOMPARE(names, (QStringList{"Version=1000", "Title=Velmor - TQ3804 Ethernet Update", "IP_Address_Dev=10.0.0.5",
                                     "Application_Port=10000", "Boot_Port=2008", "Boot_Port_Sec=2007",
                                     "Address_Protection=0x78000", "Protections=<elements>", "Operations=<elements>"}));
        QCOMPARE(root.child(u"Protections")->child(u"Protection")->text, QStringLiteral("0x44A"));
        const std::vector<XmlElement>& operations = root.child(u"Operations")->children;
        QCOMPARE(int(operations.size()), int(files.size()));
        for (std::size_t i = 0; i < operations.size(); ++i) {
            const XmlElement& operation = operations[i];
            QStringList elements;
            for (const XmlElement& element : operation.children)
                elements.append(element.name);
            // Each operation has 16 elements, checked by count and by its first and last names.
            QCOMPARE(elements.size(), 16);
            QCOMPARE(elements.first(), QStringLiteral("Ope_Protection_Enabled"));
            QCOMPARE(elements.last(), QStringLiteral("Ope_GoToApp_After"));
            // A ".sim" file is the firmware operation; it decides the expected start address, bank
            // type and CSS address.
            const bool firmware = files.at(qsizetype(i)).endsWith(QStringLiteral(".sim"));
            QCOMPARE(operation.child(u"Ope_FileName")->text,
                     QDir::toNativeSeparators(folder.filePath(files.at(qsizetype(i)))));
            QCOMPARE(operation.child(u"Ope_Start_Address")->text,
                     firmware ? QStringLiteral("0x8000") : QStringLiteral("0x58000"));
            QCOMPARE(operation.child(u"Ope_Bank_Type")->text, firmware ? QStringLiteral("1") : QStringLiteral("2"));
            QCOMPARE(operation.child(u"Ope_Address_CSS")->text,
                     firmware ? QStringLiteral("0x78100") : QStringLiteral("0x50100"));
            QCOMPARE(operation.child(u"Ope_Read_Back")->text, readBack ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(operation.child(u"Ope_Write_CSS")->text, writeCss.at(qsizetype(i)));
            QCOMPARE(operation.child(u"Ope_GoToApp_After")->text, goToApp.at(qsizetype(i)));
            QCOMPARE(operation.child(u"Ope_Port")->text, QStringLiteral("2008"));
            QCOMPARE(operation.child(u"Ope_Command_CSS")->text, QStringLiteral("0x0B"));
            // The operation's own address element is empty; the device address appears only in
            // IP_Address_Dev.
            QCOMPARE(operation.child(u"Ope_IP_Address")->text, QString());
        }
    }
};

QTEST_MAIN(TestUpdateDevice)
#include "tst_updatedevice.moc"
