// The substitute updater, run as Update Device runs it: beside its job file, with no parameters.
#include "compiler/ImageCompiler.h"
#include "deviceupdate/UpdateJob.h"

#include "ProcessRun.h"
#include "ProjectFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

// All tests share one program folder and one project. The bank file is compiled once, and each
// test writes the job file it needs before running the updater.
class TestUpdater : public QObject {
    Q_OBJECT

private:
    using Run = ProcessRun;

    // Stands in for the install folder and holds the updater, its job file and MASTER.
    QTemporaryDir m_programFolder;
    ProjectFixture m_project;

    // The updater copied into the program folder, as it is installed beside the programs.
    QString updater() const { return updaterProgramPath(m_programFolder.path()); }
    // Without a display unless the test's environment names a platform: `headless` clears it all.
    Run runUpdater(const QStringList& arguments = {}, bool headless = false) const
    {
        // A 20-second limit, so a run that hangs fails the test instead of blocking it.
        ProcessOptions options;
        options.timeoutMs = 20000;
        if (headless) {
            // The callback edits the child's environment only. With DISPLAY, WAYLAND_DISPLAY and
            // QT_QPA_PLATFORM removed, the updater is given no display server or platform.
            options.environment = [](QProcessEnvironment& environment) {
                for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                    environment.remove(QString::fromLatin1(name));
            };
        }
        return runProcess(updater(), arguments, options);
    }
    UpdateJob job(int option) const
    {
        return {QStringLiteral("127.0.0.1"), option, true, m_programFolder.filePath("MASTER"), m_project.path()};
    }

private slots:
    void initTestCase()
    {
        // The updater is copied to the path that updaterProgramPath gives, so that it finds its
        // job file beside itself.
        QVERIFY(QFile::copy(QStringLiteral(KALIDOR_UPDATER_PATH), updater()));
        QVERIFY(QDir(m_programFolder.path()).mkdir("MASTER"));
        // A 4096-byte file of 'F' in MASTER is the firmware that the firmware step reports
        // writing.
        testfiles::write(m_programFolder.filePath("MASTER/Sim3804.sim"), QByteArray(4096, 'F'));
        // Compiled with an empty TextTable. refusesABrokenJob takes this file as its good image.
        QVERIFY(compileAndWriteBankFile(m_project.files(), TextTable(), bankFilePath(m_project.path())));
    }

    void reportsAGoodJob()
    {
        QVERIFY(writeJobFile(jobFilePath(m_programFolder.path()), job(UpdateOption::FirmwareAndConfiguration)));
        const Run result = runUpdater();
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains(QStringLiteral("Device 127.0.0.1, application port 10000")),
                 qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("write firmware image")));
        // 96256 bytes is the configuration image length. The checksum comes from this project's
        // compiled bank, so changing the fixture changes the expected text.
        QVERIFY2(result.out.contains(QStringLiteral("write configuration image (96256 bytes, checksum 0x00000d75) "
                                                    "at 0x58000, read back: %1")
                                         .arg(QDir::toNativeSeparators(bankFilePath(m_project.path())))),
                 qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("nothing was sent")));
    }

    void refusesABrokenJob_data()
    {
        QTest::addColumn<QByteArray>("jobFile");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("message");
        // Each row below breaks one thing in a job that is otherwise good.
        QByteArray good = jobFileContent(job(UpdateOption::Configuration));
        QByteArray image = testfiles::read(bankFilePath(m_project.path()));
        QByteArray badChecksum = image;
        // One byte at 0x10000 + 40 (65576, well inside the 96256 bytes) is raised by one, so the
        // stored checksum no longer matches.
        badChecksum[0x10000 + 40] = char(badChecksum[0x10000 + 40] + 1);
        // An empty job file or image means that file is removed, not written empty.
        QTest::newRow("no job file") << QByteArray() << image << "Ethernet_Update.xml";
        QTest::newRow("an element missing")
            << QByteArray(good).replace("<Boot_Port>2008</Boot_Port>", "") << image << "missing: Boot_Port";
        QTest::newRow("image of the wrong size")
            << good << image.left(1000) << "1000 bytes, a configuration image has 96256";
        QTest::newRow("checksum that does not hold") << good << badChecksum << "checksum does not hold";
        QTest::newRow("image missing") << good << QByteArray() << "bank.bin: missing";
        // The size is right but the general block is not recognised.
        QTest::newRow("an image of zeros")
            << good << QByteArray(96256, '\0') << "the general block is not one of a configuration image";
        // Checked so that replace really changes the address; otherwise these rows would run the
        // good job.
        const QByteArray address = "<IP_Address_Dev>127.0.0.1</IP_Address_Dev>";
        QVERIFY(good.contains(address));
        // An empty value, too few parts, a part over 255, too many parts, a hex part, a host name
        // and a leading space all get the same refusal.
        for (const char* bad :
             {"", "127.0.0", "300.1.1.1", "127.0.0.1.5", "0x7f.0.0.1", "device.example", " 127.0.0.1"}) {
            QTest::addRow("device address \"%s\"", bad)
                << QByteArray(good).replace(address, "<IP_Address_Dev>" + QByteArray(bad) + "</IP_Address_Dev>")
                << image << "is no dotted IPv4 address";
        }
    }
    void refusesABrokenJob()
    {
        QFETCH(QByteArray, jobFile);
        QFETCH(QByteArray, image);
        QFETCH(QString, message);
        const QString jobPath = jobFilePath(m_programFolder.path());
        // Removed first so that the "no job file" row finds none.
        QFile::remove(jobPath);
        if (!jobFile.isEmpty())
            testfiles::write(jobPath, jobFile);
        const QString bank = bankFilePath(m_project.path());
        const QByteArray kept = testfiles::read(bank);
        QFile::remove(bank);
        if (!image.isEmpty())
            testfiles::write(bank, image);
        const Run result = runUpdater();
        // The good bank is written back right after the run, before any check can return early, so
        // a failing row cannot leave a broken image for the next one.
        testfiles::write(bank, kept);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.err.contains(QStringLiteral("The job cannot be carried out.")));
    }

    // No display needed to ask it what it is, nor to run a job: the report then goes to the
    // standard streams and the exit status alone.
    void runsWithoutADisplay()
    {
        Run help = runUpdater({QStringLiteral("--help")}, true);
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: Ethernet_Update")), qPrintable(help.out + help.err));
        Run version = runUpdater({QStringLiteral("--version")}, true);
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.out.startsWith(QStringLiteral("Ethernet_Update 1.000\n")),
                 qPrintable(version.out + version.err));
        // An unknown option exits 2, while a job that cannot run exits 1.
        QCOMPARE(runUpdater({QStringLiteral("--bogus")}, true).exitCode, 2);

        QVERIFY(writeJobFile(jobFilePath(m_programFolder.path()), job(UpdateOption::Configuration)));
        const Run good = runUpdater({}, true);
        QCOMPARE(good.exitCode, 0);
        QVERIFY2(good.out.contains(QStringLiteral("nothing was sent")), qPrintable(good.out + good.err));
        // With the job file gone, the last run has nothing to do and exits 1.
        QFile::remove(jobFilePath(m_programFolder.path()));
        const Run none = runUpdater({}, true);
        QCOMPARE(none.exitCode, 1);
        QVERIFY(none.err.contains(QStringLiteral("The job cannot be carried out.")));
    }
};

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
