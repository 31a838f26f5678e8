#include "cli/Commands.h"

#include "compiler/ImageCompiler.h"
#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

const QString OutputOption = QStringLiteral("--output");
// `--output -`: the image goes to standard output.
const QString StandardOutput = QStringLiteral("-");

} // namespace

CliOutcome runCompile(const QStringList& arguments)
{
    const CommandLine read =
        readCommandLine(QStringLiteral("compile"), arguments, {QStringLiteral("a project folder")}, {OutputOption});
    if (read.usage)
        return *read.usage;
    const QString& projectFolder = read.operands.first();
    QString output = read.values.value(OutputOption);
    // The project's own bin must stay a real folder up to the write; --output goes where it names.
    const SaveFolder folder = output.isEmpty() ? SaveFolder::RealFolder : SaveFolder::AsNamed;
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);
    if (output.isEmpty()) {
        const Result<QString> bankFile = prepareBankFile(projectFolder);
        if (!bankFile)
            return commandError(bankFile.error());
        output = bankFile.value();
    }

    const ProjectFiles files = ProjectFiles::inFolder(projectFolder);
    // The same warning as Update Device; a script goes on with the defaults.
    const TextTable texts;
    const QString warning = usesDefaultCommParams(files)
                                ? QStringLiteral("kalidor-cli: warning: %1\n").arg(defaultCommParamsWarning(texts))
                                : QString();
    const Result<QByteArray> image =
        output == StandardOutput ? compileImage(files, texts) : compileAndWriteBankFile(files, texts, output, folder);
    if (!image)
        return commandError(image.error(), CliExit::Error, warning);
    if (output == StandardOutput) {
        CliOutcome outcome{CliExit::Ok, QString(), warning};
        outcome.binaryOutput = image.value();
        return outcome;
    }
    return {CliExit::Ok,
            QStringLiteral("Wrote %1 (%2 bytes)\n").arg(QDir::toNativeSeparators(output)).arg(image.value().size()),
            warning};
}

} // namespace kalidor
