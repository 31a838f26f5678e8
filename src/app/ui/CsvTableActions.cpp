#include "app/ui/CsvTableActions.h"

#include "common/FileSaving.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "ruletables/TableTransfer.h"
#include "tables/ui/CsvImportFlow.h"
#include "widgets/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

QString csvFilter(const ProgramState& state)
{
    return state.texts.text(TextId::CsvFileFilter);
}

QString menuTitle(const ProgramState& state, int text)
{
    return QString(state.texts.text(text)).remove(u'&');
}

} // namespace

void exportTableToCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
{
    const ProjectFiles files = ProjectFiles::inFolder(state.projectFolder);
    const Result<TableExport> exported = exportTableFile(files, table);
    if (!exported) {
        messageBoxes.error(parent, exported.error());
        return;
    }
    const QString suggested =
        QDir(state.projectFolder).filePath(QFileInfo(tableFileName(table)).completeBaseName() + QStringLiteral(".csv"));
    const QString path =
        messageBoxes.chooseFileToSave(parent, menuTitle(state, TextId::MenuExportTable), suggested, csvFilter(state));
    if (path.isEmpty())
        return;
    const Status saved = saveFile(path, exported.value().csv);
    if (!saved) {
        messageBoxes.error(parent, saved.error());
        return;
    }
    messageBoxes.information(parent, rowsWrittenText(exported.value().rows, path, state.texts));
}

void importTableFromCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
{
    const ProjectFiles files = ProjectFiles::inFolder(state.projectFolder);
    CsvImportTarget target;
    target.caption = menuTitle(state, TextId::MenuImportTable);
    target.folder = state.projectFolder;
    target.prepare = [&](const QByteArray& csv, const QString& path) -> Result<CsvImport> {
        const Result<TableImport> import = prepareTableImport(files, table, csv, path, state.texts);
        return import ? Result<CsvImport>::success(import.value()) : Result<CsvImport>::failure(import.error());
    };
    target.apply = [&](const CsvImport& import) { return writeTableImport(TableImport{import, table}); };
    target.noticeAfter = true;
    runCsvImport(target, messageBoxes, state.texts, parent);
}

} // namespace kalidor
