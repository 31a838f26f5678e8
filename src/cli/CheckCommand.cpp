#include "cli/Commands.h"

#include "compiler/ProjectValidation.h"
#include "datamap/DataArrayMap.h"
#include "datamap/DataMapText.h"

#include <QFileInfo>

namespace kalidor {

CliOutcome runCheck(const QStringList& arguments)
{
    // "check -- NAME" takes a folder whose name starts with "-".
    const bool optionsEnded = arguments.size() == 2 && arguments.first() == QLatin1String("--");
    if (!optionsEnded && (arguments.size() != 1 || arguments.first().startsWith(u'-')))
        return usageError(QStringLiteral("check needs exactly one project folder"));
    const QString projectFolder = arguments.last();
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);

    const TextTable texts; // the built-in English texts
    CliOutcome outcome;
    for (const FileCheck& file : validateProject(ProjectFiles::inFolder(projectFolder), texts)) {
        if (!file.readError.isEmpty()) {
            outcome.errors += QStringLiteral("kalidor-cli: %1\n").arg(file.readError);
            outcome.exitCode = CliExit::Error;
        } else if (file.failure) {
            outcome.output += QStringLiteral("%1: %2\n").arg(file.fileName, file.failureText());
            outcome.exitCode = std::max(outcome.exitCode, CliExit::Failed);
        }
    }
    // The data array's findings as warnings: standard output and the exit status stay as they are.
    if (const Result<DataArrayMap> map = readDataArrayMap(ProjectFiles::inFolder(projectFolder))) {
        for (const QString& line : findingLines(map.value()))
            outcome.errors += QStringLiteral("kalidor-cli: warning: data array: %1\n").arg(line);
    }
    return outcome;
}

} // namespace kalidor
