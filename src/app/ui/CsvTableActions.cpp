#include "app/ui/CsvTableActions.h"

#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "ruletables/TableTransfer.h"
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
    const QString path = messageBoxes.chooseFileToOpen(parent, menuTitle(state, TextId::MenuImportTable),
                                                       state.projectFolder, csvFilter(state));
    if (path.isEmpty())
        return;
    const Result<QByteArray> csv = readRegularFile(path);
    if (!csv) {
        messageBoxes.error(parent, csv.error());
        return;
    }
    const ProjectFiles files = ProjectFiles::inFolder(state.projectFolder);
    const Result<TableImport> import = prepareTableImport(files, table, csv.value(), path, state.texts);
    if (!import) {
        messageBoxes.error(parent, import.error());
        return;
    }
    const TableImport& planned = import.value();
    if (planned.changes.none() && planned.targetReadError.isEmpty()) {
        messageBoxes.information(parent, state.texts.text(TextId::ImportSame));
        return;
    }
    QString question = replaceTableQuestion(planned.target, planned.changes, state.texts);
    if (!planned.targetReadError.isEmpty())
        question += QStringLiteral("\n\n") + planned.targetReadError + u'\n' + state.texts.text(TextId::WillKeepAside);
    if (!planned.warning.isEmpty())
        question += QStringLiteral("\n\n") + planned.warning;
    if (!messageBoxes.question(parent, question))
        return;
    const Result<ImportWritten> written = writeTableImport(planned);
    if (!written) {
        messageBoxes.error(parent, written.error());
        return;
    }
    QString done = rowsWrittenText(planned.rows.size(), planned.target, state.texts);
    if (!written.value().keptAside.isEmpty())
        done += QStringLiteral("\n\n") + state.texts.text(TextId::KeptAs) + u'\n' +
                QDir::toNativeSeparators(written.value().keptAside);
    messageBoxes.information(parent, done);
}

} // namespace kalidor
