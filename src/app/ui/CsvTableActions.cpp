/*
 * Connects the main window's CSV menu entries to the generic CSV flows for one rule table of the
 * open project. The export reads the table's saved file from the project folder, reports a failure
 * before any dialog, and passes the CSV text and row count to runCsvExport with a suggested file
 * name. The import fills a CsvImportTarget whose prepare callback validates the chosen file
 * against the table and whose apply callback writes it, then runs runCsvImport. Both use the menu
 * entry's title, without mnemonic marks, as the dialog caption.
 */
#include "app/ui/CsvTableActions.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "ruletables/TableTransfer.h"
#include "tables/ui/CsvExportFlow.h"
#include "tables/ui/CsvImportFlow.h"
#include "widgets/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

QString menuTitle(const ProgramState& state, int text)
{
    // Every '&' is removed: a title "&Export table" becomes "Export table".
    return QString(state.texts.text(text)).remove(u'&');
}

} // namespace

void exportTableToCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
{
    const ProjectFiles files = ProjectFiles::inFolder(state.projectFolder);
    const Result<TableExport> exported = exportTableFile(files, table);
    // A table file that cannot be read ends the export with a message, before the file dialog
    // opens.
    if (!exported) {
        messageBoxes.error(parent, exported.error());
        return;
    }
    // Suggested name: the table file's name up to its last dot, plus ".csv", inside the project
    // folder; a file "a.b.dat" gives "a.b.csv".
    const QString suggested =
        QDir(state.projectFolder).filePath(QFileInfo(tableFileName(table)).completeBaseName() + QStringLiteral(".csv"));
    runCsvExport(exported.value().csv, exported.value().rows, menuTitle(state, TextId::MenuExportTable), suggested,
                 messageBoxes, state.texts, parent);
}

void importTableFromCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
{
    const ProjectFiles files = ProjectFiles::inFolder(state.projectFolder);
    CsvImportTarget target;
    target.caption = menuTitle(state, TextId::MenuImportTable);
    target.folder = state.projectFolder;
    // The callbacks capture `files`, `table` and `state` by reference, so they are valid only
    // while runCsvImport runs inside this call. A failed preparation is passed on as a failure
    // carrying the same error.
    target.prepare = [&](const QByteArray& csv, const QString& path) -> Result<CsvImport> {
        const Result<TableImport> import = prepareTableImport(files, table, csv, path, state.texts);
        return import ? Result<CsvImport>::success(import.value()) : Result<CsvImport>::failure(import.error());
    };
    // The write pairs the validated rows with the table they are meant for.
    target.apply = [&](const CsvImport& import) { return writeTableImport(TableImport{import, table}); };
    target.noticeAfter = true;
    runCsvImport(target, messageBoxes, state.texts, parent);
}

} // namespace kalidor
