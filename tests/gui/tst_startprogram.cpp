/*
 * Checks startProgram's wait for a child process. While /bin/sleep runs, the event loop keeps
 * going and a modal widget named Busy_Indicator is active; it is gone when the run ends with
 * Ended. With a limit of 200 the call returns StillRunning.
 */
#include "deviceupdate/ui/StartProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>

using namespace kalidor;

class TestStartProgram : public QObject {
    Q_OBJECT

private slots:
    // While the program runs, events keep flowing (the window repaints) and a modal busy
    // indicator keeps the user's input away; afterwards it is gone.
    void waitsWithABusyIndicator()
    {
        QWidget window;
        window.show();
        QString modalDuringWait;
        int ticks = 0;
        // Every 20 ms the ticker counts a tick and records the active modal widget; at least 5
        // ticks over half a second prove events flowed during the wait.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, &window, [&] {
            ++ticks;
            if (QWidget* modal = QApplication::activeModalWidget())
                modalDuringWait = modal->objectName();
        });
        ticker.start(20);

        QElapsedTimer clock;
        clock.start();
        const ProgramRun run = startProgram(&window, QStringLiteral("/bin/sleep"), QStringLiteral("0.5"), false);
        QCOMPARE(run.outcome, ProgramRun::Outcome::Ended);
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(modalDuringWait, QStringLiteral("Busy_Indicator"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void stopsWaitingAtTheLimit()
    {
        QWidget window;
        // The 30-second sleep outlives the limit, so the test ends it by its process id to leave
        // no child running.
        const ProgramRun run = startProgram(&window, QStringLiteral("/bin/sleep"), QStringLiteral("30"), false, 200);
        QCOMPARE(run.outcome, ProgramRun::Outcome::StillRunning);
        ::kill(pid_t(run.processId), SIGTERM);
    }
};

QTEST_MAIN(TestStartProgram)
#include "tst_startprogram.moc"
