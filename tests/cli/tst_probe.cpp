// kalidor-cli probe against a real snmpd and snmptrapd of the test's own on 127.0.0.1: each way a
// rule can meet its agent, the exit status a script sees, no pass phrase on any output.
#include "snmp/SnmpRulesFile.h"

#include "JsonOutput.h"
#include "ProcessRun.h"
#include "ProjectFixture.h"
#include "RuleRows.h"
#include "SnmpAgents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

using namespace kalidor;

namespace {

// Scalars of the standard MIB-II system group; the trailing .0 is the instance that a Get or Set
// of a scalar object needs. Rows 1 to 8 read SysName, and rows 9 and 10 write and read SysContact.
const QString SysName = QStringLiteral("1.3.6.1.2.1.1.5.0");
const QString SysContact = QStringLiteral("1.3.6.1.2.1.1.4.0");
const QString SysServices = QStringLiteral("1.3.6.1.2.1.1.7.0");
// The agent answers this as TimeTicks, and row 13 squeezes that into two bytes, so probe reports
// "4 > 2" and exits 1.
const QString SysUpTime = QStringLiteral("1.3.6.1.2.1.1.3.0");
// The engine ID a receiver was set up for, as kept in a program's Kalidor.xml.
const char* const TestEngineId = "80001F88804B414C49444F5231";

// A copy of kalidor-cli in a folder of its own, which keeps its Kalidor.xml beside it.
struct ProgramCopy {
    // folder is declared before program, so it is built first and program's initializer can call
    // folder.filePath; swapping the two would call it on an unbuilt QTemporaryDir.
    QTemporaryDir folder;
    QString program = folder.filePath("kalidor-cli");
    ProgramCopy()
    {
        // The lambda gives QVERIFY a void function to return from; on a failed copy the failure is
        // recorded but the object is still built, and the later run of program fails too.
        [&] { QVERIFY(QFile::copy(QStringLiteral(KALIDOR_CLI_PATH), program)); }();
    }
    // Tests write this file before they run the copy, so each copy starts from exactly the
    // settings the test gives it.
    QString settings() const { return folder.filePath("Kalidor.xml"); }
};

// A version-2c Get of `oid` as a String rule of 32 bytes.
RuleRow rule(const QString& community, const QString& oid)
{
    RuleRow row = validSnmpRule(QStringLiteral("127.0.0.1"), oid);
    cell(row, SnmpColumn::Community_String) = community;
    cell(row, SnmpColumn::Type) = QStringLiteral("String");
    cell(row, SnmpColumn::Number_Bytes) = QStringLiteral("32");
    return row;
}

// Takes the row by value and returns the changed copy, so the helpers nest:
// withType(withMode(rule("public", oid), "Trap"), "Int", "2") builds row 12.
RuleRow withType(RuleRow row, const QString& type, const QString& bytes)
{
    cell(row, SnmpColumn::Type) = type;
    cell(row, SnmpColumn::Number_Bytes) = bytes;
    return row;
}

// Row 14 needs this because version3 always aims at SysName; it repoints that row at the trap OID.
RuleRow withOid(RuleRow row, const QString& oid)
{
    cell(row, SnmpColumn::OID) = oid;
    return row;
}

// Version 1.
RuleRow cell1(RuleRow row)
{
    cell(row, SnmpColumn::Version) = QStringLiteral("1");
    return row;
}

// The tests use "Set" for row 9 and "Trap" for rows 12, 14 and 15; rows left at the default are
// probed as Gets.
RuleRow withMode(RuleRow row, const QString& mode)
{
    cell(row, SnmpColumn::Mode) = mode;
    return row;
}

// Leaves the community empty and sets the level to "Auth Priv", so the rule uses both pass
// phrases. The auth and priv modes are taken as given.
RuleRow version3(const char* user, const char* authPass, const QString& authMode, const char* privPass,
                 const QString& privMode)
{
    RuleRow row = rule(QString(), SysName);
    cell(row, SnmpColumn::Version) = QStringLiteral("3");
    cell(row, SnmpColumn::User) = QLatin1String(user);
    cell(row, SnmpColumn::Auth_Pass) = QLatin1String(authPass);
    cell(row, SnmpColumn::Priv_Pass) = QLatin1String(privPass);
    cell(row, SnmpColumn::Security_Level) = QStringLiteral("Auth Priv");
    cell(row, SnmpColumn::Auth_Mode) = authMode;
    cell(row, SnmpColumn::Priv_Mode) = privMode;
    return row;
}

} // namespace

// The tests share one pair of agents and one rule file, both made in initTestCase, and row numbers
// here count from 1 in the order the rows are written. Row 9's Set changes the agent's sysContact,
// and that change is still there for the tests that follow.
class TestProbe : public QObject {
    Q_OBJECT

private:
    // Holds the agent and trap-receiver ports; it is destroyed in cleanupTestCase.
    std::unique_ptr<SnmpAgents> m_agents;
    std::unique_ptr<ProjectFixture> m_project;

    // "--trap" only tells this helper which port to use and is never passed on. For example,
    // probe(12, {"--trap", "--value", "77"}) runs probe <project> --row 12 --port <trapPort>
    // --value 77. more is taken by value, so the caller's list is untouched.
    ProcessRun probe(int row, QStringList more = {}) const
    {
        const bool trap = more.contains(QStringLiteral("--trap"));
        more.removeAll(QStringLiteral("--trap"));
        return runCli(QStringList{"probe", m_project->path(), "--row", QString::number(row), "--port",
                                  QString::number(trap ? m_agents->trapPort : m_agents->agentPort)} +
                      more);
    }

private slots:
    void initTestCase()
    {
        // The receiver knows the version-3 user for traps from TestEngineId, and for informs to its
        // own engine.
        const QString user = QStringLiteral("%1 SHA %2 AES %3\n")
                                 .arg(QLatin1String(SnmpAgents::ShaUser), QLatin1String(SnmpAgents::ShaAuthPass),
                                      QLatin1String(SnmpAgents::AesPrivPass));
        // Two createUser lines for the same user: one with -e TestEngineId, for traps sent from
        // that engine ID, and one without -e, for informs, which the receiver authenticates
        // against its own engine.
        m_agents = std::make_unique<SnmpAgents>(QStringLiteral("createUser -e 0x%1 ").arg(QLatin1String(TestEngineId)) +
                                                user + QStringLiteral("createUser ") + user);
        // A QSKIP in initTestCase skips every test of the class, and the reason from SnmpAgents is
        // appended to the message.
        if (!m_agents->running)
            QSKIP(qPrintable(QStringLiteral("no SNMP agent to try rules on: ") + m_agents->reason));
        // The project is only made once the agents are known to run.
        m_project = std::make_unique<ProjectFixture>();
        // Written as they stand: the rows are tried, not validated.
        QVERIFY(writeRuleFile(
            m_project->filePath("SNMP_Manager.xml"),
            {
                rule("public", SysName),                                                                       // 1
                rule("wrong", SysName),                                                                        // 2
                version3(SnmpAgents::ShaUser, SnmpAgents::ShaAuthPass, "SHA", SnmpAgents::AesPrivPass, "AES"), // 3
                version3(SnmpAgents::Md5User, SnmpAgents::Md5AuthPass, "MD5", SnmpAgents::DesPrivPass, "DES"), // 4
                version3("nobody", SnmpAgents::ShaAuthPass, "SHA", SnmpAgents::AesPrivPass, "AES"),            // 5
                version3(SnmpAgents::ShaUser, "wrongpassword", "SHA", SnmpAgents::AesPrivPass, "AES"),         // 6
                rule("public", "1.3.6.1.2.1.1.99.0"),                                                          // 7
                withType(rule("public", SysName), "Int", "4"),                                                 // 8
                withMode(rule("private", SysContact), "Set"),                                                  // 9
                rule("public", SysContact),                                                                    // 10
                withType(rule("public", SysServices), "Int", "1"),                                             // 11
                withType(withMode(rule("public", "1.3.6.1.4.1.9999.1.0"), "Trap"), "Int", "2"),                // 12
                withType(rule("public", SysUpTime), "Int", "2"),                                               // 13
                withOid(withType(withMode(version3(SnmpAgents::ShaUser, SnmpAgents::ShaAuthPass, "SHA",
                                                   SnmpAgents::AesPrivPass, "AES"),
                                          "Trap"),
                                 "Int", "2"),
                        "1.3.6.1.4.1.9999.1.0"),                                                       // 14
                withType(withMode(cell1(rule("public", "1.3.6.1.4.1.9999.1.0")), "Trap"), "Int", "2"), // 15
            },
            snmpRulesLayout()));
    }
    // m_project is left to its unique_ptr and goes when the test object is destroyed.
    void cleanupTestCase() { m_agents.reset(); }

    // Each row of the table: the exit status and the words of the answer.
    void answers_data()
    {
        // The exit codes are 0 when the answer fits the rule, 1 when the agent answered with
        // something the rule cannot take, and 2 when nothing came back. A wrong version-2c
        // community gets no answer at all, so row 2 exits 2, not 1.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("words");
        QTest::newRow("get that fits") << 1 << 0 << "fit this object";
        QTest::newRow("wrong community: silence") << 2 << 2 << "wrong community gives the same silence";
        QTest::newRow("v3 SHA/AES") << 3 << 0 << "fit this object";
        QTest::newRow("v3 MD5/DES") << 4 << 0 << "fit this object";
        QTest::newRow("unknown v3 user") << 5 << 1 << "does not know the user";
        QTest::newRow("wrong pass phrase") << 6 << 1 << "wrong digest";
        QTest::newRow("missing OID") << 7 << 1 << "noSuchObject";
        QTest::newRow("Int rule on a string")
            << 8 << 1 << "An Int rule on an object that holds no number: OCTET STRING";
        // The agent's sysServices value of 72 fits into one byte, so the one-byte Int rule takes
        // it.
        QTest::newRow("integer in one byte") << 11 << 0 << "= INTEGER 72";
        QTest::newRow("four-byte TimeTicks into two bytes") << 13 << 1 << "4 > 2";
    }
    void answers()
    {
        QFETCH(int, row);
        QFETCH(int, exitCode);
        QFETCH(QString, words);
        // The words are checked before the exit code so that a failure prints the whole output,
        // where a failed QCOMPARE would show only the two numbers.
        const ProcessRun result = probe(row);
        QVERIFY2(result.out.contains(words), qPrintable(result.out + result.err));
        QCOMPARE(result.exitCode, exitCode);
    }

    // A Set writes only with --yes, then a Get rule on the object reads the new value.
    void setChangesTheObject()
    {
        // Without --yes the Set exits 0 and writes nothing. The Get through row 10 that follows
        // proves the object is unchanged.
        const ProcessRun asked = probe(9, {"--value", "Plant room 4"});
        QCOMPARE(asked.exitCode, 0);
        QVERIFY2(asked.out.contains("Nothing written"), qPrintable(asked.out));
        QVERIFY(!probe(10).out.contains("Plant room 4"));

        // With --yes the same call writes, and row 10, which reads the same OID with "public",
        // must then see the value.
        const ProcessRun written = probe(9, {"--value", "Plant room 4", "--yes"});
        QVERIFY2(written.out.contains("The agent took the value."), qPrintable(written.out + written.err));
        QCOMPARE(written.exitCode, 0);
        const ProcessRun readBack = probe(10);
        QVERIFY2(readBack.out.contains("OCTET STRING \"Plant room 4\""), qPrintable(readBack.out));
        QCOMPARE(readBack.exitCode, 0);
    }

    void trapReachesTheReceiver()
    {
        // Unlike a Set without --yes, which exits 0, an unconfirmed trap exits 2 and says so on
        // stderr.
        const ProcessRun unconfirmed = probe(12, {"--trap", "--value", "77"});
        QCOMPARE(unconfirmed.exitCode, 2);
        QVERIFY(unconfirmed.err.contains("nothing sent"));
        const ProcessRun sent = probe(12, {"--trap", "--value", "77", "--yes"});
        QCOMPARE(sent.exitCode, 0);
        QVERIFY2(sent.out.contains("Test trap sent"), qPrintable(sent.out + sent.err));
        // The receiver's output may also hold traps from other tests, so it is searched for this
        // trap's value of 77.
        const QString traps = m_agents->receivedTraps(QStringLiteral("INTEGER: 77"));
        QVERIFY2(traps.contains("4.1.9999.1.0 = INTEGER: 77"), qPrintable(traps));
    }

    // A version-3 trap goes out from the engine ID kept in Kalidor.xml, which the answer and the
    // JSON name: a receiver set up with createUser -e for it takes the trap.
    void version3TrapReachesAReceiverThatKnowsTheEngineId()
    {
        // A program copy of its own lets this test choose the engine ID in Kalidor.xml without
        // touching the file beside the built kalidor-cli. That is why it runs through runProcess
        // and not runCli.
        const ProgramCopy copy;
        // The file keeps the engine ID as bare hex, with no 0x.
        testfiles::write(copy.settings(),
                         QStringLiteral("<Conf_Settings><snmp><engineid>%1</engineid></snmp></Conf_Settings>")
                             .arg(QLatin1String(TestEngineId))
                             .toUtf8());
        const ProcessRun sent =
            runProcess(copy.program, {"probe", m_project->path(), "--row", "14", "--port",
                                      QString::number(m_agents->trapPort), "--value", "4242", "--yes", "--json"});
        const QJsonObject json = parsedJson(sent);
        QCOMPARE(sent.exitCode, 0);
        QCOMPARE(json.value("verdict").toString(), QStringLiteral("fits"));
        QCOMPARE(json.value("reason").toString(), QStringLiteral("sent"));
        // The JSON gives the same ID as the file, with 0x in front.
        QCOMPARE(json.value("engineId").toString(), QStringLiteral("0x") + QLatin1String(TestEngineId));
        QVERIFY(
            json.value("messages")
                .toArray()
                .contains(QStringLiteral("Sent from Kalidor's engine ID (a receiver's createUser -e takes it): 0x") +
                          QLatin1String(TestEngineId)));
        // The receiver only takes this trap because initTestCase made the user with -e for
        // TestEngineId.
        const QString traps = m_agents->receivedTraps(QStringLiteral("INTEGER: 4242"));
        QVERIFY2(traps.contains("9999.1.0 = INTEGER: 4242"), qPrintable(traps));
    }

    // Without one, the first version-3 trap makes the engine ID and keeps it in Kalidor.xml beside
    // the settings already there; the next run sends from the same one. Without --yes the JSON
    // names it too, so a receiver can be set up before anything is sent.
    void engineIdIsMadeOnceAndKept()
    {
        // Kalidor.xml starts with a language setting and no engineid, so the first version-3 trap
        // has to make an ID and add it to what is already there.
        const ProgramCopy copy;
        testfiles::write(copy.settings(), "<Conf_Settings><lastlang><language>Italiano</language></lastlang>"
                                          "</Conf_Settings>");
        // Every run sends row 14 to the trap port with --json; more adds flags such as --yes.
        const auto run = [&](const QStringList& more) {
            return runProcess(copy.program, QStringList{"probe", m_project->path(), "--row", "14", "--port",
                                                        QString::number(m_agents->trapPort), "--json"} +
                                                more);
        };
        const ProcessRun first = run({"--yes"});
        QCOMPARE(first.exitCode, 0);
        const QString engineId = parsedJson(first).value("engineId").toString();
        // The made ID must be 0x, then 80001F8880, then 16 more upper-case hex digits. That is 26
        // digits, or 13 bytes, the same length as TestEngineId.
        QVERIFY2(QRegularExpression("^0x80001F8880[0-9A-F]{16}$").match(engineId).hasMatch(), qPrintable(engineId));
        const QByteArray settings = testfiles::read(copy.settings());
        // mid(2) drops the 0x, because the file keeps the ID bare.
        QVERIFY2(settings.contains("<engineid>" + engineId.mid(2).toLatin1() + "</engineid>"), settings.constData());
        // The language setting must still be there after the engine ID is written.
        QVERIFY(settings.contains("<language>Italiano</language>"));

        // A run without --yes sends nothing, yet it still names the same ID. The byte-for-byte
        // comparison below proves it did not rewrite Kalidor.xml.
        const ProcessRun unconfirmed = run({});
        QCOMPARE(unconfirmed.exitCode, 2);
        const QJsonObject json = parsedJson(unconfirmed);
        QCOMPARE(json.value("verdict").toString(), QStringLiteral("not-sent"));
        QCOMPARE(json.value("reason").toString(), QStringLiteral("needs-yes"));
        QCOMPARE(json.value("engineId").toString(), engineId);
        QCOMPARE(testfiles::read(copy.settings()), settings);
    }

    // An inform is answered by its receiver: the try is confirmed, or says it was not.
    void informs_data()
    {
        // Rows 12 (version 2c) and 14 (version 3) are sent with --inform. silentPort aims the
        // inform at a socket that never answers, which gives a timeout, and row 15 (version 1) is
        // refused before anything is sent.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("silentPort");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("reason");
        QTest::newRow("version 2c") << 12 << false << 0 << "fits"
                                    << "confirmed";
        QTest::newRow("version 3, the receiver's engine discovered") << 14 << false << 0 << "fits"
                                                                     << "confirmed";
        QTest::newRow("no receiver") << 12 << true << 2 << "no-answer"
                                     << "timeout";
        QTest::newRow("version 1 has none") << 15 << false << 2 << "not-sent"
                                            << "inform-needs-v2c";
    }
    void informs()
    {
        QFETCH(int, row);
        QFETCH(bool, silentPort);
        QFETCH(int, exitCode);
        QFETCH(QString, verdict);
        QFETCH(QString, reason);
        // Bound in every case, even when unused; port 0 lets the system pick a free port. Nothing
        // ever reads from it, so an inform sent there gets no answer.
        QUdpSocket silent; // bound, never answering
        QVERIFY(silent.bind(QHostAddress::LocalHost, 0));
        // The value is 5000 + row, for example 5012 for row 12, so each case's trap can be told
        // apart from the others in the receiver's output, which also holds 77 and 4242 from
        // earlier tests.
        const QString value = QString::number(5000 + row);
        const ProcessRun result = runCli({"probe", m_project->path(), "--row", QString::number(row), "--port",
                                          QString::number(silentPort ? silent.localPort() : m_agents->trapPort),
                                          "--inform", "--value", value, "--yes", "--json"});
        const QJsonObject json = parsedJson(result);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(json.value("verdict").toString(), verdict);
        QCOMPARE(json.value("reason").toString(), reason);
        // Only a confirmed inform lists exchanges worth checking, and the first one must be the
        // inform itself.
        if (exitCode == 0) {
            QCOMPARE(json.value("exchanges").toArray().at(0).toObject().value("operation").toString(),
                     QStringLiteral("inform"));
            const QString traps = m_agents->receivedTraps(QStringLiteral("INTEGER: ") + value);
            QVERIFY2(traps.contains(QStringLiteral("9999.1.0 = INTEGER: ") + value), qPrintable(traps));
        }
    }

    // --json names the request and hides every secret; no output carries a pass phrase.
    void passPhrasesStayHidden()
    {
        // Row 3 is the SHA/AES version-3 rule. The user name is shown as it is, while both pass
        // phrases are masked.
        const ProcessRun result = probe(3, {"--json"});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject json = parsedJson(result);
        QCOMPARE(json.value("user").toString(), QString::fromLatin1(SnmpAgents::ShaUser));
        QCOMPARE(json.value("authPass").toString(), QStringLiteral("***"));
        QCOMPARE(json.value("privPass").toString(), QStringLiteral("***"));
        QCOMPARE(json.value("securityLevel").toString(), QStringLiteral("Auth Priv"));
        QCOMPARE(json.value("exit").toInt(), 0);
        // Rows 3 and 4 succeed and row 6 fails on a wrong pass phrase, so between them they cover
        // every pass phrase. Both streams are searched, so the failure path must keep secrets out
        // of stderr too.
        for (const int row : {3, 4, 6}) {
            const ProcessRun any = probe(row, {"--json"});
            for (const char* secret : {SnmpAgents::ShaAuthPass, SnmpAgents::AesPrivPass, SnmpAgents::Md5AuthPass,
                                       SnmpAgents::DesPrivPass, "wrongpassword"})
                QVERIFY(!any.out.contains(QLatin1String(secret)) && !any.err.contains(QLatin1String(secret)));
        }
        // A version-2c community is masked the same way.
        QCOMPARE(parsedJson(probe(1, {"--json"})).value("community").toString(), QStringLiteral("***"));
    }

    // MIB files in the MIBS folder beside the program name the object in the answer.
    void answerNamesTheObjectFromTheMibsFolder()
    {
        // The program gets a folder of its own, so the MIBS folder beside it is seen only by this
        // copy.
        const QTemporaryDir copy;
        const QString program = copy.filePath("kalidor-cli");
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_CLI_PATH), program));
        QVERIFY(QDir(copy.path()).mkdir("MIBS"));
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt"),
                            copy.filePath("MIBS/KALIDOR-TEST-MIB.txt")));
        // Row 11 reads sysServices. With the MIB in place, the same OID is named
        // KALIDOR-TEST-MIB::kalidorServices.0, which proves the name came from the MIBS folder.
        const ProcessRun result = runProcess(
            program, {"probe", m_project->path(), "--row", "11", "--port", QString::number(m_agents->agentPort)});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("Answer: KALIDOR-TEST-MIB::kalidorServices.0 (1.3.6.1.2.1.1.7.0) = INTEGER 72"),
                 qPrintable(result.out + result.err));
    }
};

QTEST_GUILESS_MAIN(TestProbe)
#include "tst_probe.moc"
