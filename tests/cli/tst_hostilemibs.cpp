// kalidor-cli probe with hostile MIBS folders, against a real snmpd of the test's own on 127.0.0.1:
// whatever the folder holds, the try ends with its answer, what was left out is said on lines of
// their own, and a file name cannot forge a line of the output.
#include "snmp/SnmpRulesFile.h"

#include "MibFiles.h"
#include "ProcessRun.h"
#include "ProjectFixture.h"
#include "RuleRows.h"
#include "SnmpAgents.h"

#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace kalidor;

namespace {

// Fills the MIBS folder beside the program and the home folder net-snmp takes its own from.
using Setup = std::function<void(const QDir& mibs, const QDir& home)>;

QString testMib()
{
    return QStringLiteral(KALIDOR_TEST_DATA_DIR "/mibs/KALIDOR-TEST-MIB.txt");
}

void makeFifo(const QString& path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// One module of `count` objects side by side under one node: the parser's slowest shape.
QByteArray hugeMib(int count)
{
    QByteArray text = "HUGE-MIB DEFINITIONS ::= BEGIN\nhugeBase OBJECT IDENTIFIER ::= { iso 3 6 1 4 1 9999 4 }\n";
    for (int i = 1; i <= count; ++i)
        text += "huge" + QByteArray::number(i) + " OBJECT IDENTIFIER ::= { hugeBase " + QByteArray::number(i) + " }\n";
    return text + "END\n";
}

} // namespace

class TestHostileMibs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SnmpAgents> m_agents;
    std::unique_ptr<ProjectFixture> m_project;
    QTemporaryDir m_programFolder;

private slots:
    void initTestCase()
    {
        m_agents = std::make_unique<SnmpAgents>();
        if (!m_agents->running)
            QSKIP(qPrintable(QStringLiteral("no SNMP agent to try rules on: ") + m_agents->reason));
        m_project = std::make_unique<ProjectFixture>();
        RuleRow services = validSnmpRule(QStringLiteral("127.0.0.1"), QStringLiteral("1.3.6.1.2.1.1.7.0"));
        cell(services, SnmpColumn::Number_Bytes) = QStringLiteral("1");
        QVERIFY(writeRuleFile(m_project->filePath("SNMP_Manager.xml"), {services}, snmpRulesLayout()));
        // A program of its own, so that its MIBS folder is the test's.
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_CLI_PATH), m_programFolder.filePath("kalidor-cli")));
    }
    void cleanupTestCase() { m_agents.reset(); }

    void probeEndsWithItsAnswer_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("errorHas"); // each once; %1 is the MIBS folder
        QTest::addColumn<QStringList>("errorHasNot");
        QTest::addColumn<QString>("outputHas");
        QTest::addColumn<QString>("outputHasNot");
        QTest::newRow("FIFOs in MIBS") << Setup([](const QDir& mibs, const QDir&) {
            QVERIFY(QFile::copy(testMib(), mibs.filePath("KALIDOR-TEST-MIB.txt")));
            makeFifo(mibs.filePath("PIPE-MIB.txt"));
            makeFifo(mibs.filePath("notes")); // no MIB file's name: not even opened
        }) << QStringList{"PIPE-MIB.txt: it is not a regular file"}
                                       << QStringList{"notes"} << "kalidorServices.0"
                                       << "";
        QTest::newRow("10,000 files each importing the next")
            << Setup([](const QDir& mibs, const QDir&) { mibfiles::writeImportChain(mibs, 10000); })
            << QStringList{"Not read, beyond the first 2000 MIB files: ",
                           "Not read, imports nested more than 64 modules deep: "}
            << QStringList() << "INTEGER 72"
            << "";
        QTest::newRow("200,000 definitions") << Setup([](const QDir& mibs, const QDir&) {
            QVERIFY(QFile::copy(testMib(), mibs.filePath("KALIDOR-TEST-MIB.txt")));
            testfiles::write(mibs.filePath("HUGE-MIB.txt"), hugeMib(200000));
        }) << QStringList{"HUGE-MIB.txt: it has", "more than the 4194304"}
                                             << QStringList() << "kalidorServices.0"
                                             << "";
        // Names are escaped wherever they are told: a left-out file, a parser's complaint.
        QTest::newRow("line breaks in file names")
            << Setup([](const QDir& mibs, const QDir&) {
                   testfiles::write(mibs.filePath("BAD\nFORGED: line-MIB.txt"),
                                    "BAD-MIB DEFINITIONS ::= BEGIN\nIMPORTS nothing FROM MISSING-MIB;\n"
                                    "bad OBJECT IDENTIFIER ::= { nothing 1 }\nEND\n");
                   makeFifo(mibs.filePath("PIPE\nFORGED: pipe-MIB.txt"));
               })
            << QStringList{"PIPE\\x0aFORGED: pipe-MIB.txt: it is not a regular file",
                           "Cannot find module (MISSING-MIB): At line 2 in %1/BAD\\x0aFORGED: line-MIB.txt"}
            << QStringList{"\nFORGED"} << "INTEGER 72"
            << "\nFORGED";
        // A FIFO in net-snmp's own folder holds the parser for ever: the try goes on by number.
        QTest::newRow("MIB reading held") << Setup([](const QDir& mibs, const QDir& home) {
            QVERIFY(QFile::copy(testMib(), mibs.filePath("KALIDOR-TEST-MIB.txt")));
            QVERIFY(home.mkpath(".snmp/mibs"));
            makeFifo(home.filePath(".snmp/mibs/gate"));
        }) << QStringList{"the MIB files are still being read after 5 s: objects are named by number"}
                                          << QStringList() << "INTEGER 72"
                                          << "kalidorServices";
    }
    void probeEndsWithItsAnswer()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, errorHas);
        QFETCH(QStringList, errorHasNot);
        QFETCH(QString, outputHas);
        QFETCH(QString, outputHasNot);
        QDir mibs(m_programFolder.filePath("MIBS"));
        QVERIFY(mibs.removeRecursively() && QDir(m_programFolder.path()).mkdir("MIBS"));
        const QTemporaryDir home;
        setup(mibs, QDir(home.path()));
        const ProcessRun result =
            runProcess(m_programFolder.filePath("kalidor-cli"),
                       {"probe", m_project->path(), "--row", "1", "--port", QString::number(m_agents->agentPort)},
                       {30000, QString(), [&](QProcessEnvironment& environment) {
                            environment.insert(QStringLiteral("HOME"), home.path());
                        }});
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(outputHas), qPrintable(result.out));
        if (!outputHasNot.isEmpty())
            QVERIFY2(!result.out.contains(outputHasNot), qPrintable(result.out));
        // What was left out is said once.
        for (const QString& words : errorHas)
            QVERIFY2(result.err.count(QString(words).replace("%1", mibs.path())) == 1,
                     qPrintable(words + u'\n' + result.err.left(4000)));
        for (const QString& words : errorHasNot)
            QVERIFY2(!result.err.contains(words), qPrintable(words + u'\n' + result.err.left(4000)));
    }
};

QTEST_GUILESS_MAIN(TestHostileMibs)
#include "tst_hostilemibs.moc"
