/*
 * Words the steps of importing a CSV file into a table. csvImportOver reads the CSV against the
 * table's layout and compares its rows with the current ones; csvImportQuestion words the question
 * asked before writing, and csvImportNotice the notice after. targetReadError and warning are left
 * empty by csvImportOver and only read here.
 */
#include "tables/CsvImport.h"

#include "lang/TextId.h"
#include "tables/RuleCsv.h"

#include <QDir>

namespace kalidor {

Result<CsvImport> csvImportOver(const QList<RuleRow>& current, const QByteArray& csv, const QString& csvName,
                                const RuleFileLayout& layout, const TextTable& texts)
{
    const Result<CsvRows> read = readRuleCsv(csv, layout, texts);
    // A failure names the file, with native separators, on its own line above the reader's error.
    if (!read)
        return Result<CsvImport>::failure(QDir::toNativeSeparators(csvName) + u'\n' + read.error());
    CsvImport import;
    import.target = csvName;
    import.rows = read.value().rows;
    import.changes = tableChanges(current, import.rows, layout);
    return Result<CsvImport>::success(import);
}

QString csvImportQuestion(const CsvImport& import, const TextTable& texts)
{
    QString question = replaceTableQuestion(import.target, import.changes, texts);
    // Each extra part follows a blank line: first the target's read error with the note that it
    // will be kept aside, then the warning.
    if (!import.targetReadError.isEmpty())
        question += QStringLiteral("\n\n") + import.targetReadError + u'\n' + texts.text(TextId::WillKeepAside);
    if (!import.warning.isEmpty())
        question += QStringLiteral("\n\n") + import.warning;
    return question;
}

QString csvImportNotice(const CsvImport& import, const ImportWritten& written, const TextTable& texts)
{
    QString notice = rowsWrittenText(import.rows.size(), import.target, texts);
    if (!written.keptAside.isEmpty())
        notice +=
            QStringLiteral("\n\n") + texts.text(TextId::KeptAs) + u'\n' + QDir::toNativeSeparators(written.keptAside);
    return notice;
}

} // namespace kalidor
