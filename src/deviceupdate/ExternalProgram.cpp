#include "deviceupdate/ExternalProgram.h"

#include "deviceupdate/ProgramWindow.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace kalidor {

ProgramRun startProgramAndWait(const QString& program, const QString& parameters, bool hidden, int limitMs)
{
    // Owned by hand: destroying a QProcess kills its program, and a program that outlives the
    // limit must go on running. It is deleted only once its program has ended.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(QProcess::splitCommand(parameters));
    // Its output is read as it comes, so its pipe never fills; the report keeps the first part.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    if (hidden)
        hideWindowOf(*process);

    ProgramRun run;
    QByteArray output;
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, &output] {
        const QByteArray chunk = process->readAllStandardOutput();
        output += chunk.left(std::max<qsizetype>(0, MaxProgramOutput - output.size()));
    });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return run;
    }
    run.processId = process->processId();

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning) {
        limit.start(limitMs);
        loop.exec();
    }

    if (process->state() == QProcess::NotRunning) {
        const QByteArray rest = process->readAllStandardOutput();
        output += rest.left(std::max<qsizetype>(0, MaxProgramOutput - output.size()));
        run.outcome = ProgramRun::Outcome::Ended;
        run.exitCode = process->exitCode();
        run.crashed = process->exitStatus() != QProcess::NormalExit;
        delete process;
    } else {
        run.outcome = ProgramRun::Outcome::StillRunning;
        QObject::disconnect(process, nullptr, &loop, nullptr);
        // From now on its output is read and dropped.
        QObject::disconnect(process, &QProcess::readyReadStandardOutput, nullptr, nullptr);
        QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                         [process] { process->readAllStandardOutput(); });
        // Once it ends, it can be let go.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
    run.output = QString::fromLocal8Bit(output);
    return run;
}

} // namespace kalidor
