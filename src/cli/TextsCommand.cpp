/*
 * Implements the texts command of the command-line tool. With --template it prints a language file
 * template. With --check FILE it reads and decodes the file and reports each problem found,
 * prefixed by the path.
 */
#include "cli/Commands.h"

#include "common/FileReading.h"
#include "lang/LanguageFile.h"
#include "lang/TextFileDecoding.h"

#include <QDir>
#include <QFile>

namespace kalidor {

CliOutcome runTexts(const QStringList& arguments)
{
    // Only the exact single argument --template matches; "--template x" falls through to the usage
    // error below.
    if (arguments == QStringList{QStringLiteral("--template")})
        return {CliExit::Ok, languageFileTemplate(QStringLiteral("1.000")), QString()};
    if (arguments.size() != 2 || arguments.first() != QLatin1String("--check"))
        return usageError(QStringLiteral("texts takes --template, or --check FILE"));
    const QString path = arguments.at(1);
    const Result<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return commandError(bytes.error());
    const QStringList problems = languageFileProblems(decodeTextFile(bytes.value()));
    if (problems.isEmpty())
        return {CliExit::Ok, QString(), QString()};
    QString out;
    // Each problem goes on its own line as "path: problem", with the path in native separators,
    // and any problem makes the exit Failed.
    for (const QString& problem : problems)
        out += QDir::toNativeSeparators(path) + QStringLiteral(": ") + problem + u'\n';
    return {CliExit::Failed, out, QString()};
}

} // namespace kalidor
