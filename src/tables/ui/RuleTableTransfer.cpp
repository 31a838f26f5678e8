/*
 * Copies and pastes blocks of rule-table cells through the system clipboard, and exports or
 * imports the table as CSV, all reached through four actions attached to the grid. The actions
 * share the dialog's model, view and undo stack. A paste or an import takes a snapshot of the
 * affected rows, changes the model, then pushes one RowsChange with the rows before and after.
 * Column 0 of the model is the hidden row-number column and is never copied or pasted into, and
 * rows are counted from 1. The folder of the last CSV file chosen is remembered for this dialog's
 * next file chooser.
 */
#include "tables/ui/RuleTableTransfer.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "tables/CellBlock.h"
#include "tables/RuleCsv.h"
#include "tables/RuleTableDescription.h"
#include "tables/ui/CsvExportFlow.h"
#include "tables/ui/CsvImportFlow.h"
#include "tables/ui/RowsChange.h"
#include "tables/ui/RuleTableView.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace kalidor {

namespace {

// An action's text without its mnemonic and its closing dots, for undo steps and window titles.
QString plainActionText(const QAction& action)
{
    // Every & is removed, then trailing dots and ellipsis characters one by one: "&Import CSV..."
    // becomes "Import CSV".
    QString text = QString(action.text()).remove(u'&');
    while (text.endsWith(u'.') || text.endsWith(u'\u2026'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

RuleTableTransfer::RuleTableTransfer(const RuleTableDescription& description, RuleTableModel& model,
                                     RuleTableView& table, QUndoStack& undo, ProgramState& state,
                                     MessageBoxes& messageBoxes, QWidget* dialog)
    : QObject(dialog)
    , m_description(description)
    , m_model(model)
    , m_table(table)
    , m_undo(undo)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_dialog(dialog)
    , m_copyCells(new QAction(dialog))
    , m_pasteCells(new QAction(dialog))
    , m_importCsv(new QAction(dialog))
    , m_exportCsv(new QAction(dialog))
{
    m_copyCells->setShortcut(QKeySequence::Copy);
    m_pasteCells->setShortcut(QKeySequence::Paste);
    connect(m_copyCells, &QAction::triggered, this, &RuleTableTransfer::copyCells);
    connect(m_pasteCells, &QAction::triggered, this, &RuleTableTransfer::pasteCells);
    connect(m_importCsv, &QAction::triggered, this, &RuleTableTransfer::importCsv);
    connect(m_exportCsv, &QAction::triggered, this, &RuleTableTransfer::exportCsv);
    auto* separator = new QAction(dialog);
    separator->setSeparator(true);
    for (QAction* action : {m_copyCells, m_pasteCells, separator, m_importCsv, m_exportCsv}) {
        // With WidgetShortcut the keys work only while the grid itself has focus, so an open cell
        // editor keeps Ctrl+C and Ctrl+V for its own text.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_table.addAction(action);
    }
    // The context menu lists the grid's actions in order: Copy, Paste, a separator, Import CSV and
    // Export CSV.
    m_table.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void RuleTableTransfer::setCsvButton(QPushButton* button)
{
    auto* csvMenu = new QMenu(m_dialog);
    // The menu entries show the CSV hints set in applyTexts as tooltips.
    csvMenu->setToolTipsVisible(true);
    csvMenu->addActions({m_importCsv, m_exportCsv});
    button->setMenu(csvMenu);
}

void RuleTableTransfer::applyTexts()
{
    m_copyCells->setText(text(TextId::CopyCells));
    m_pasteCells->setText(text(TextId::PasteCells));
    m_importCsv->setText(text(TextId::ImportCsv));
    m_exportCsv->setText(text(TextId::ExportCsv));
    m_importCsv->setToolTip(text(TextId::ImportCsvHint));
    m_exportCsv->setToolTip(text(TextId::ExportCsvHint));
}

QString RuleTableTransfer::text(int index) const
{
    return m_state.texts.text(index);
}

void RuleTableTransfer::copyCells()
{
    const QModelIndexList selected = m_table.selectionModel()->selectedIndexes();
    const TableCell current = m_table.currentCell();
    // Without a selection, the block is the current cell alone.
    int top = current.row, bottom = current.row, left = current.column, right = current.column;
    if (!selected.isEmpty()) {
        top = left = std::numeric_limits<int>::max();
        bottom = right = 0;
        for (const QModelIndex& index : selected) {
            // Model rows become table rows (+1), and column 0, the row numbers, is clamped up to
            // 1.
            top = std::min(top, index.row() + 1);
            bottom = std::max(bottom, index.row() + 1);
            left = std::min(left, std::max(index.column(), 1));
            right = std::max(right, index.column());
        }
        qsizetype cells = 0;
        for (const QModelIndex& index : selected)
            cells += index.column() >= 1 ? 1 : 0;
        // Only a full rectangle is copied, so the selected data cells must fill it. Example: with
        // rows 2–3 and columns 1–2, 4 selected cells fill the 2×2 area, while 3 would be refused.
        if (cells != qsizetype(bottom - top + 1) * (right - left + 1)) {
            m_messageBoxes.error(m_dialog, text(TextId::CopyNotBlock));
            return;
        }
    }
    // A current cell in column 0 with no selection copies nothing.
    if (left < 1)
        return;
    QList<QStringList> block;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column)
            cells.append(m_model.cellText(row, column));
        block.append(cells);
    }
    QGuiApplication::clipboard()->setText(cellBlockText(block));
}

void RuleTableTransfer::pasteCells()
{
    const QString clipboard = QGuiApplication::clipboard()->text();
    if (clipboard.isEmpty()) {
        m_messageBoxes.error(m_dialog, text(TextId::ClipboardEmpty));
        return;
    }
    const TableCell start = m_table.currentCell();
    const PastePlan plan =
        planPaste(cellBlockOf(clipboard), start.row, std::max(start.column, 1), *m_description.layout);
    // The undo snapshot spans from the start row to the lowest row the plan touches, refused cells
    // included.
    int last = start.row;
    for (const PastedCell& cell : plan.cells)
        last = std::max(last, cell.row);
    const QList<RuleRow> before = m_model.rowRange(start.row, last);
    for (const PastedCell& cell : plan.cells) {
        if (!cell.refusal)
            m_model.setCellText(cell.row, cell.column, cell.text);
    }
    const QList<RuleRow> after = m_model.rowRange(start.row, last);
    // A paste that changed nothing leaves no undo step, so changed() stays as it was.
    if (after != before)
        m_undo.push(new RowsChange(m_model, start.row, before, after, plainActionText(*m_pasteCells)));
    if (plan.refusedAny())
        m_messageBoxes.warning(m_dialog, pasteRefusalText(plan, *m_description.layout, m_state.texts));
    m_table.setFocus();
}

QString RuleTableTransfer::csvFolder() const
{
    return m_csvFolder.isEmpty() ? m_state.projectFolder : m_csvFolder;
}

void RuleTableTransfer::exportCsv()
{
    const RuleFileLayout& layout = *m_description.layout;
    const QString suggested =
        QDir(csvFolder()).filePath(QFileInfo(m_state.*m_description.file).completeBaseName() + QStringLiteral(".csv"));
    // Trailing rows without content are left out of the file.
    const QList<RuleRow> rows = m_model.rows().mid(0, contentRowCount(m_model.rows(), layout));
    const QString path = runCsvExport(ruleCsvContent(rows, layout), rows.size(), plainActionText(*m_exportCsv),
                                      suggested, m_messageBoxes, m_state.texts, m_dialog);
    // With an empty path, the remembered folder stays as it was.
    if (!path.isEmpty()) {
        m_csvFolder = QFileInfo(path).absolutePath();
        m_table.setFocus();
    }
}

void RuleTableTransfer::importCsv()
{
    // The rows go into the table, as one step to undo; the dialog's checks come on OK.
    CsvImportTarget target;
    target.caption = plainActionText(*m_importCsv);
    target.folder = csvFolder();
    // prepare builds the import against the current rows; apply then replaces every row and pushes
    // one step spanning row 1 to the last.
    target.prepare = [this](const QByteArray& csv, const QString& path) {
        return csvImportOver(m_model.rows(), csv, path, *m_description.layout, m_state.texts);
    };
    target.apply = [this](const CsvImport& import) {
        const QList<RuleRow> before = m_model.rowRange(1, m_model.lastRow());
        m_model.replaceRows(import.rows);
        m_undo.push(
            new RowsChange(m_model, 1, before, m_model.rowRange(1, m_model.lastRow()), plainActionText(*m_importCsv)));
        m_table.setFocus();
        // The rows went only into the table, so success carries nothing written.
        return Result<ImportWritten>::success({});
    };
    const QString path = runCsvImport(target, m_messageBoxes, m_state.texts, m_dialog);
    if (!path.isEmpty())
        m_csvFolder = QFileInfo(path).absolutePath();
}

} // namespace kalidor
