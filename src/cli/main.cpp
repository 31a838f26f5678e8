#include "cli/Cli.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Writes all of `text` to `stream` and flushes it; false when any of it could not be written (a
// full disk, a closed pipe, a closed stream).
bool writeAll(std::FILE* stream, const QByteArray& text)
{
    if (!text.isEmpty() && std::fwrite(text.constData(), 1, size_t(text.size()), stream) != size_t(text.size()))
        return false;
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const kalidor::CliOutcome outcome = kalidor::runCli(arguments);
    errno = 0;
    // A script must never take a cut-off report for a whole one.
#ifdef Q_OS_WIN
    // An image on standard output keeps its bytes: no line ends translated.
    if (!outcome.binaryOutput.isEmpty())
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    const QByteArray output = outcome.binaryOutput.isEmpty() ? outcome.output.toLocal8Bit() : outcome.binaryOutput;
    if (!writeAll(stdout, output)) {
        const QByteArray reason = errno != 0 ? QByteArray(std::strerror(errno)) : QByteArray("unknown error");
        writeAll(stderr, outcome.errors.toLocal8Bit() + "kalidor-cli: cannot write the output: " + reason + "\n");
        return kalidor::CliExit::Error;
    }
    writeAll(stderr, outcome.errors.toLocal8Bit());
    return outcome.exitCode;
}
