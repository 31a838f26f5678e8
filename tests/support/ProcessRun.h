#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Runs a program as a script would and tells what it printed and how it ended. A program still
// running after the time-out is killed, and reported as exit code -1 with "did not finish".
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes = {}; // standard output as it came
};

struct ProcessOptions {
    int timeoutMs = 30000;
    QString standardOutputFile;                                      // empty: captured in `out`
    std::function<void(QProcessEnvironment&)> environment = nullptr; // changes to the test's environment
    std::function<void()> inChild = nullptr; // runs in the child before the program starts (limits)
};

inline ProcessRun runProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options = {})
{
    QProcess process;
    if (options.environment) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        options.environment(environment);
        process.setProcessEnvironment(environment);
    }
#ifdef Q_OS_UNIX
    if (options.inChild)
        process.setChildProcessModifier(options.inChild);
#endif
    if (!options.standardOutputFile.isEmpty())
        process.setStandardOutputFile(options.standardOutputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString::fromLocal8Bit(process.readAllStandardOutput()), QStringLiteral("did not finish")};
    }
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromLocal8Bit(out),
            QString::fromLocal8Bit(process.readAllStandardError()), out};
}

// kalidor-cli, built beside the tests.
inline ProcessRun runCli(const QStringList& arguments, const ProcessOptions& options = {})
{
    return runProcess(QStringLiteral(KALIDOR_CLI_PATH), arguments, options);
}
