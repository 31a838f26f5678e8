// kalidor-cli against hostile and broken files: each gives a clear error naming the file, the
// right exit code, and leaves the old configuration image as it was.
#include "ProjectFixture.h"

#include <QProcess>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {

using Setup = std::function<void(const ProjectFixture&)>;

QByteArray nested(int depth)
{
    return "<Par_Gen>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</Par_Gen>";
}

QByteArray manyAttributes(int count)
{
    QByteArray row = "<SNMP_Agent_Access><row";
    for (int i = 0; i < count; ++i)
        row += " a" + QByteArray::number(i) + "=\"x\"";
    return row + "/></SNMP_Agent_Access>";
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

private:
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    static Run run(const QStringList& arguments, const QString& outputFile = QString())
    {
        QProcess process;
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        process.start(QStringLiteral(KALIDOR_CLI_PATH), arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return {-1, QString(), QStringLiteral("did not finish within 10 s")};
        }
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

private slots:
    void compileRefuses_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("nested 100 000 deep")
            << Setup([](const ProjectFixture& p) { p.write("ParGen.xml", nested(100000)); })
            << "ParGen.xml: line 1: the elements are nested more than 32 levels deep";
        QTest::newRow("80 000 attributes")
            << Setup([](const ProjectFixture& p) { p.write("SNMP_Manager.xml", manyAttributes(80000)); })
            << "SNMP_Manager.xml: an element has more than 256 attributes";
        QTest::newRow("dangling link") << Setup([](const ProjectFixture& p) {
            QVERIFY(QFile::link(p.filePath("nowhere.xml"), p.filePath("ParGen.xml")));
        }) << "ParGen.xml: it is a link to a file that does not exist";
        QTest::newRow("link loop") << Setup([](const ProjectFixture& p) {
            QVERIFY(QFile::link(p.filePath("CAN_Rec_Frames.xml"), p.filePath("CAN_Rec_Frames.xml")));
        }) << "CAN_Rec_Frames.xml: Too many levels of symbolic links";
        QTest::newRow("FIFO") << Setup([](const ProjectFixture& p) {
            QCOMPARE(::mkfifo(QFile::encodeName(p.filePath("CAN_Send_Frames.xml")).constData(), 0600), 0);
        }) << "CAN_Send_Frames.xml: it is not a regular file";
        QTest::newRow("folder") << Setup([](const ProjectFixture& p) {
            QVERIFY(QDir(p.path()).mkdir("SNMP_Manager.xml"));
        }) << "SNMP_Manager.xml: it is a folder";
        QTest::newRow("larger than 32 MB") << Setup([](const ProjectFixture& p) {
            QFile file(p.filePath("ParGen.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: nothing is written
        }) << "ParGen.xml: it has 3221225472 bytes, more than the 33554432";
    }
    void compileRefuses()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, message);
        ProjectFixture project;
        project.write("bin/bank.bin", "the image of yesterday");
        setup(project);
        const Run result = run({"compile", project.path()});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(testfiles::read(project.filePath("bin/bank.bin")), QByteArray("the image of yesterday"));
        // check reads the files as the dialogs do, and refuses them alike
        const Run check = run({"check", project.path()});
        QCOMPARE(check.exitCode, 2);
        QVERIFY2(check.err.contains(message.section(QStringLiteral(": "), 0, 0)), qPrintable(check.err));
    }

    void dumpRefuses_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "Cannot read /dev/zero: it is not a regular file";
        QTest::newRow("a folder") << "/tmp"
                                  << "Cannot read /tmp: it is a folder";
    }
    void dumpRefuses()
    {
        QFETCH(QString, input);
        QFETCH(QString, message);
        const Run result = run({"dump", input});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    void outputThatCannotBeWrittenFails()
    {
        ProjectFixture project;
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        const Run result = run({"dump", project.filePath("bin/bank.bin")}, QStringLiteral("/dev/full"));
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("cannot write the output: No space left on device")),
                 qPrintable(result.err));
    }

    // 512 rules sharing one text of 47 102 characters: the text is shown once.
    void dumpStaysProportionalToTheImage()
    {
        ProjectFixture project;
        QByteArray rows;
        const QString longOid = QStringLiteral("1.") + QStringLiteral("2.").repeated(23549) + QStringLiteral("3");
        for (int i = 0; i < 512; ++i)
            rows += rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                            {"Version", "1"},
                            {"OID", longOid},
                            {"Community_String", ""}});
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", {rows}));
        QCOMPARE(run({"compile", project.path()}).exitCode, 0);
        for (const QStringList& arguments : {QStringList{"dump", project.filePath("bin/bank.bin")},
                                             QStringList{"dump", project.filePath("bin/bank.bin"), "--json"}}) {
            const Run result = run(arguments);
            QCOMPARE(result.exitCode, 0);
            QCOMPARE(result.out.count(longOid), 1);
            QVERIFY2(result.out.size() < 1000000, qPrintable(QString::number(result.out.size())));
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile.moc"
