/*
 * Tests startProgramAndWait with real programs. A program that exits at once returns Ended long
 * before the limit. A quoted parameter containing a space arrives as one argument. A program that
 * outlives the limit is reported as StillRunning and keeps running. A missing program reports
 * NotStarted without waiting for the limit.
 */
#include "deviceupdate/ExternalProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace kalidor;

namespace {

// Signal 0 only checks whether the process id exists. An ended but unreaped child still exists, so
// this stays true until it is reaped.
bool isRunning(qint64 processId)
{
    return ::kill(pid_t(processId), 0) == 0;
}

} // namespace

class TestExternalProgram : public QObject {
    Q_OBJECT

private slots:
    void programThatEndsAtOnce()
    {
        QElapsedTimer clock;
        clock.start();
        const ProgramRun run =
            startProgramAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"exit 3\""), false, 10000);
        QCOMPARE(run.outcome, ProgramRun::Outcome::Ended);
        QVERIFY(clock.elapsed() < 5000);
    }

    void parametersReachTheProgram()
    {
        QTemporaryDir folder;
        const QString marker = folder.filePath(QStringLiteral("job done"));
        const ProgramRun run =
            startProgramAndWait(QStringLiteral("/usr/bin/touch"), QStringLiteral("\"%1\"").arg(marker), true, 10000);
        QCOMPARE(run.outcome, ProgramRun::Outcome::Ended);
        QVERIFY(QFileInfo::exists(marker));
    }

    void programThatOutlivesTheLimitKeepsRunning()
    {
        QElapsedTimer clock;
        clock.start();
        const ProgramRun run = startProgramAndWait(QStringLiteral("/bin/sleep"), QStringLiteral("30"), false, 300);
        const qint64 waited = clock.elapsed();
        QCOMPARE(run.outcome, ProgramRun::Outcome::StillRunning);
        // The call must wait close to the 300 ms limit but return well before the 30 s sleep ends.
        QVERIFY2(waited >= 250 && waited < 5000, qPrintable(QString::number(waited)));
        // The child keeps running after the call returns; SIGTERM below ends it so the test leaves
        // nothing behind.
        QVERIFY(isRunning(run.processId));
        ::kill(pid_t(run.processId), SIGTERM);
        // Once it ends, the program is reaped and let go.
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(run.processId), 5000);
    }

    void missingProgramIsNotStarted()
    {
        QElapsedTimer clock;
        clock.start();
        // The limit is 150 s, so returning within 5 s shows that the limit is not waited out when
        // the program cannot start.
        const ProgramRun run =
            startProgramAndWait(QStringLiteral("/nonexistent/Ethernet_Update.exe"), QString(), false, 150000);
        QCOMPARE(run.outcome, ProgramRun::Outcome::NotStarted);
        QVERIFY(clock.elapsed() < 5000);
    }
};

QTEST_GUILESS_MAIN(TestExternalProgram)
#include "tst_externalprogram.moc"
