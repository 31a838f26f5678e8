#include "cli/Commands.h"

#include "compiler/ConfigurationCompiler.h"
#include "lang/TextTable.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

CliOutcome runCompile(const QStringList& arguments)
{
    QString projectFolder;
    QString output;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--output")) {
            if (++i == arguments.size())
                return usageError(QStringLiteral("--output needs a file name"));
            output = arguments.at(i);
        } else if (projectFolder.isEmpty() && !argument.startsWith(u'-')) {
            projectFolder = argument;
        } else {
            return usageError(QStringLiteral("compile: unexpected argument '%1'").arg(argument));
        }
    }
    if (projectFolder.isEmpty())
        return usageError(QStringLiteral("compile needs a project folder"));
    if (!QFileInfo(projectFolder).isDir())
        return {CliExit::Error, QString(),
                QStringLiteral("kalidor-cli: no project folder at %1\n").arg(QDir::toNativeSeparators(projectFolder))};
    if (output.isEmpty())
        output = bankFilePath(projectFolder);

    const ProjectFiles files = ProjectFiles::inFolder(projectFolder);
    // The same warning as Update Device; a script goes on with the defaults.
    const QString warning =
        usesDefaultCommParams(files)
            ? QStringLiteral("kalidor-cli: warning: %1\n").arg(TextTable().text(DefaultCommParamsWarningText))
            : QString();
    ConfigurationCompiler compiler;
    const Status status = compiler.compileAndWrite(files, output);
    if (!status)
        return {CliExit::Error, QString(), warning + QStringLiteral("kalidor-cli: %1\n").arg(status.error())};
    return {CliExit::Ok,
            QStringLiteral("Wrote %1 (%2 bytes)\n").arg(QDir::toNativeSeparators(output)).arg(compiler.image().size()),
            warning};
}

} // namespace kalidor
