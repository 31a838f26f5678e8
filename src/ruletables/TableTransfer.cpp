/*
 * Moves a rule table between its project file and CSV bytes. Export reads the project file through
 * the table's layout and renders the rows as CSV. Import takes two steps. prepareTableImport
 * parses and validates the CSV and compares it with the current file without writing anything.
 * writeTableImport then writes the rows it holds. A target that could not be read during
 * preparation is recorded in the TableImport, and that record sends the write down the move-aside
 * path.
 */
#include "ruletables/TableTransfer.h"

#include "common/ErrorWording.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "lang/TextId.h"

#include <QDir>

namespace kalidor {

namespace {

// Paths in messages use the platform's separators, backslashes on Windows.
QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

Result<TableExport> exportTableFile(const ProjectFiles& files, RuleTable table)
{
    const RuleFileLayout& layout = *tableDescription(table).layout;
    const Result<QList<RuleRow>> rows = readRuleFile(tableFile(files, table), layout);
    if (!rows)
        return Result<TableExport>::failure(rows.error());
    return Result<TableExport>::success({ruleCsvContent(rows.value(), layout), rows.value().size()});
}

QString csvFailurePlace(const ValidationFailure& failure, const CsvRows& read, const RuleFileLayout& layout,
                        const TextTable& texts)
{
    if (failure.row < 1 || failure.row > read.lines.size())
        return QString();
    QString place = texts.text(TextId::CsvLine) + QString::number(read.lines.at(failure.row - 1));
    // The cell is named by the layout's attribute for that column, and only for a column the
    // layout has.
    if (failure.column >= 1 && failure.column <= layout.columnCount())
        place += QStringLiteral(", ") + texts.text(TextId::CsvCell) + layout.attribute(failure.column);
    return place + QStringLiteral(": ");
}

Result<TableImport> prepareTableImport(const ProjectFiles& files, RuleTable table, const QByteArray& csv,
                                       const QString& csvName, const TextTable& texts)
{
    using Failure = Result<TableImport>;
    const RuleTableDescription& description = tableDescription(table);
    const RuleFileLayout& layout = *description.layout;
    const Result<CsvRows> read = readRuleCsv(csv, layout, texts);
    if (!read)
        return Failure::failure(shownPath(csvName) + QStringLiteral(": ") + read.error());
    // The rows are validated as coming from a file, and a single failure is reported with the CSV
    // name in front.
    if (const std::optional<ValidationFailure> failure =
            description.validate(read.value().rows, texts, RowSource::File))
        return Failure::failure(shownPath(csvName) + QStringLiteral(": ") +
                                csvFailurePlace(*failure, read.value(), layout, texts) + failure->message);

    TableImport import;
    import.table = table;
    import.target = tableFile(files, table);
    import.rows = read.value().rows;
    const Result<QList<RuleRow>> current = readRuleFile(import.target, layout);
    // An unreadable target does not stop the import. The error is kept for the write, and the
    // changes are counted against no rows.
    if (!current)
        import.targetReadError = current.error();
    import.changes = tableChanges(current ? current.value() : QList<RuleRow>(), import.rows, layout);
    if (description.saveQuestion)
        import.warning = description.saveQuestion(import.rows, texts);
    return Result<TableImport>::success(import);
}

Result<ImportWritten> writeTableImport(const TableImport& import)
{
    using Failure = Result<ImportWritten>;
    const QByteArray content = ruleFileContent(import.rows, *tableDescription(import.table).layout);
    const auto write = [&] { return saveReadableFile(import.target, content); };
    ImportWritten written;
    // For a readable target, identical bytes mean nothing is written and written stays false, so
    // the file is left untouched. Any other read result, or different bytes, lead to the write.
    if (import.targetReadError.isEmpty()) {
        const Result<std::optional<QByteArray>> current = readOptionalRegularFile(import.target);
        if (current && current.value() == content)
            return Result<ImportWritten>::success(written);
        if (const Status saved = write(); !saved)
            return Failure::failure(saved.error());
        written.written = true;
        return Result<ImportWritten>::success(written);
    }
    // The unreadable file goes aside, and comes back when the new one cannot be written: a failed
    // import never leaves the project without its file (which compile would take for no rules).
    const UnreadableReplacement replaced = replaceUnreadableFile(import.target, write);
    if (!replaced.status) {
        QString error = replaced.status.error();
        // The error tells where the old file now is: back in place, or under the name it was kept
        // as.
        if (replaced.putBack)
            error += u'\n' + errorText(ErrorText::UnreadableBackInPlace).arg(shownPath(import.target));
        else if (!replaced.keptAs.isEmpty())
            error += u'\n' + errorText(ErrorText::UnreadableKeptAs).arg(shownPath(replaced.keptAs));
        return Failure::failure(error);
    }
    written.keptAside = replaced.keptAs;
    written.written = true;
    return Result<ImportWritten>::success(written);
}

} // namespace kalidor
