/*
 * Builds and runs one rule dialog: a RuleTableView over a RuleTableModel filled from the
 * description's rule file, a RuleTableTransfer for cell blocks and CSV files, and row buttons
 * whose changes, like each cell edit, go onto one QUndoStack. Each showing restores the saved
 * geometry and rereads the file, clearing the undo stack, so changed() compares against what was
 * just loaded; hiding stores the geometry under the dialog's object name. OK validates through the
 * description, may ask its save question, then writes; Cancel, Esc and closing the window ask
 * before dropping a change. Rows are counted from 1 here (model index row plus one), and column 0
 * is the hidden row-number column.
 */
#include "tables/ui/RuleTableDialog.h"

#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "tables/ui/RowsChange.h"
#include "tables/ui/RuleTableDelegate.h"
#include "tables/ui/RuleTableTransfer.h"
#include "tables/ui/RuleTableView.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace kalidor {

namespace {

constexpr int MinimumButtonWidth = 90;

} // namespace

RuleTableDialog::RuleTableDialog(const RuleTableDescription& description, ProgramState& state,
                                 MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(description.dialogName, state, messageBoxes, parent)
    , m_description(description)
    , m_model(description)
    , m_table(new RuleTableView(m_model, state, this))
    , m_transfer(new RuleTableTransfer(description, m_model, *m_table, m_undo, state, messageBoxes, this))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
    , Btn_DelRow(namedButton(QStringLiteral("Btn_DelRow")))
    , Btn_InsRow(namedButton(QStringLiteral("Btn_InsRow")))
    , Btn_CopyRow(namedButton(QStringLiteral("Btn_CopyRow")))
    , Btn_PasteRow(namedButton(QStringLiteral("Btn_PasteRow")))
    , Btn_Csv(namedButton(QStringLiteral("Btn_Csv")))
    , L_Status(new QLabel(this))
{
    // The window can be maximized to show more of the table.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_table->setObjectName(description.tableName);

    // The row tools on the left, OK and Cancel on the right. Enter belongs to the table (the
    // Enter walk), so no button is the default one.
    for (QPushButton* button : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, Btn_Csv}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(MinimumButtonWidth);
    }
    m_model.setTextTable(&state.texts);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setTextFormat(Qt::PlainText);
    // The status line is shown only for tables with cell hints; setCellHint updates this later.
    L_Status->setVisible(m_model.hasCellHints());
    m_body = new QVBoxLayout;
    m_body->addWidget(m_table, 1);
    m_body->addWidget(L_Status);
    layOutWithButtons(m_body, {Btn_OK, Btn_Cancel}, {Btn_InsRow, Btn_DelRow, Btn_CopyRow, Btn_PasteRow, Btn_Csv});

    connect(Btn_OK, &QPushButton::clicked, this, &RuleTableDialog::okClicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &RuleTableDialog::reject);
    connect(Btn_InsRow, &QPushButton::clicked, this, &RuleTableDialog::insertRowClicked);
    connect(Btn_DelRow, &QPushButton::clicked, this, &RuleTableDialog::deleteRowClicked);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &RuleTableDialog::copyRowClicked);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &RuleTableDialog::pasteRowClicked);

    m_transfer->setCsvButton(Btn_Csv);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &RuleTableDialog::showCellHint);
    // The status line follows a cell while it is typed into, not only once it is stored.
    if (auto* delegate = qobject_cast<RuleTableDelegate*>(m_table->itemDelegate())) {
        connect(delegate, &RuleTableDelegate::editorTextEdited, this,
                [this](const QModelIndex& index, const QString& typed) {
                    // The delegate's index is a model index with rows from 0, while the dialog
                    // counts rows from 1; columns are the same in both, since column 0 is the row
                    // number.
                    showTypedCellHint(index.row() + 1, index.column(), typed);
                });
    }
    // A stored edit, an undo or redo, or a reload can change the current cell's content without
    // moving the cursor, so the hint is refreshed then too.
    connect(&m_model, &QAbstractItemModel::dataChanged, this, &RuleTableDialog::showCellHint);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &RuleTableDialog::showCellHint);

    // Every edit of a cell can be undone, like the row operations.
    connect(&m_model, &RuleTableModel::cellEdited, this, [this](int row, int column, const QString& before) {
        // The model already holds the new text, so the row as it was is rebuilt by putting
        // `before` back into a copy of the current row; the step has an empty text.
        QList<RuleRow> was = m_model.rowRange(row, row);
        cell(was[0], column) = before;
        m_undo.push(new RowsChange(m_model, row, was, m_model.rowRange(row, row), QString()));
    });
    QAction* undo = m_undo.createUndoAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Ctrl+Shift+Z redoes as well; it is added only where the platform's redo keys lack it, so it
    // is never listed twice.
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setShortcuts(redoKeys);
    for (QAction* action : {undo, redo}) {
        // Active while the focus is anywhere in the dialog, the table and an open cell editor
        // included.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    // The row operations from the keyboard, as their buttons; an open cell editor keeps the keys
    // it knows itself (Ctrl+Delete deletes a word there).
    for (const auto& [button, keys] : rowOperationKeys()) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        addAction(action);
    }
    // After the grid the row operations, then OK and Cancel; Ctrl+Tab leaves the grid.
    QWidget* previous = m_table;
    for (QPushButton* button : {Btn_InsRow, Btn_DelRow, Btn_CopyRow, Btn_PasteRow, Btn_Csv, Btn_OK, Btn_Cancel}) {
        setTabOrder(previous, button);
        previous = button;
    }

    applyTexts();
    m_table->setInitialWidths();
    // The first size fits every column and twenty rows; after that the layout no longer fixes the
    // size, so the user can resize the window and restoreGeometry can apply a stored size.
    fitToContent(firstSize());
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void RuleTableDialog::applyTexts()
{
    setCaptions(m_description.captionText, m_description.descriptionText);
    // headers gets one entry more than hints: its first is the hidden row-number column's header,
    // also drawn in the view's corner, while hints start with the first rule column.
    QStringList headers{text(m_description.numberHeaderText)};
    QStringList hints;
    for (const RuleColumn& column : m_description.layout->columns) {
        headers.append(text(column.header));
        hints.append(text(column.hint));
    }
    m_model.setHeaderTexts(headers, hints);
    m_table->setNumberHeader(headers.first());
    m_table->fitHeaders();
    const std::pair<QPushButton*, ButtonTexts> buttons[] = {
        {Btn_OK, m_description.ok},
        {Btn_Cancel, m_description.cancel},
        {Btn_DelRow, m_description.deleteRow},
        {Btn_InsRow, m_description.insertRow},
        {Btn_CopyRow, m_description.copyRow},
        {Btn_PasteRow, m_description.pasteRow},
        {Btn_Csv, {TextId::CsvButton, TextId::CsvButtonHint}},
    };
    for (const auto& [button, texts] : buttons) {
        button->setText(text(texts.caption));
        QString hint = text(texts.hint);
        // A row tool's tooltip ends with its key in parentheses, in the platform's notation; OK,
        // Cancel and the CSV button have no key and get no suffix.
        for (const auto& [operation, keys] : rowOperationKeys()) {
            if (operation == button)
                hint += QStringLiteral(" (%1)").arg(keys.toString(QKeySequence::NativeText));
        }
        setPlainToolTip(button, hint);
    }
    m_transfer->applyTexts();
}

void RuleTableDialog::showEvent(QShowEvent* event)
{
    // Base first, then the geometry, then the file: the table is reloaded on every showing, not
    // only the first.
    KalidorDialog::showEvent(event);
    restoreGeometry();
    loadOnShow();
}

void RuleTableDialog::hideEvent(QHideEvent* event)
{
    // Kept for the next opening and, through the settings file, the next run.
    state().windowGeometries.insert(objectName(), geometry());
    KalidorDialog::hideEvent(event);
}

void RuleTableDialog::restoreGeometry()
{
    const auto stored = state().windowGeometries.constFind(objectName());
    if (stored == state().windowGeometries.constEnd())
        return;
    // Only where a screen shows it whole, and never smaller than its content needs.
    const QRect wanted(stored->topLeft(), stored->size().expandedTo(minimumSizeHint()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(wanted)) {
            setGeometry(wanted);
            return;
        }
    }
}

void RuleTableDialog::loadOnShow()
{
    forgetUnreadFile();
    // m_description.file points to the ProgramState member that holds this dialog's file path.
    const QString& path = state().*m_description.file;
    const Result<QList<RuleRow>> read = readRuleFile(path, *m_description.layout);
    // A file the parser refuses is reported; the table then opens fresh, every row enabled. OK
    // keeps such a file aside before it writes the table.
    m_model.load(read ? read.value() : QList<RuleRow>());
    // A cleared undo stack is clean, so changed() is false right after loading, and Paste Row
    // again needs a copy made in this opening.
    m_undo.clear();
    m_copied = false;
    // The start cell is used once: std::exchange hands it over and puts row 1, column 1 back for
    // later openings.
    m_table->setCurrentCell(std::exchange(m_startCell, TableCell{1, 1}));
    m_table->setFocus();
    // Reported after loading, so the message appears over the table as loaded; a file with more
    // rows than tableRows is read but reported too.
    if (!read)
        reportUnreadFile(read.error());
    else if (read.value().size() > m_description.layout->tableRows)
        reportUnreadFile(QDir::toNativeSeparators(path) + u'\n' + text(TextId::MoreRowsThanTable));
}

bool RuleTableDialog::validateInput()
{
    const std::optional<ValidationFailure> failure =
        m_description.validate(m_model.rows(), state().texts, RowSource::Table);
    if (!failure)
        return true;
    // A failure with row 0 or less belongs to no row, and the cursor then stays where it is.
    if (failure->row > 0)
        m_table->setCurrentCell({failure->row, failure->column});
    messageBoxes().error(this, failure->message);
    // The focus returns to the table after the message box, so the user can fix the cell at once.
    m_table->setFocus();
    return false;
}

void RuleTableDialog::okClicked()
{
    if (saveIfValid())
        accept();
}

bool RuleTableDialog::saveIfValid()
{
    if (!validateInput())
        return false;
    if (m_description.saveQuestion) {
        const QString question = m_description.saveQuestion(m_model.rows(), state().texts);
        // An empty question means there is nothing to ask; declining leaves the dialog open and
        // unsaved.
        if (!question.isEmpty() && !messageBoxes().question(this, question))
            return false;
    }
    const QString& path = state().*m_description.file;
    // The write runs inside saveDialogFile, whose result decides whether OK closes the dialog.
    return saveDialogFile(path, [&] { return writeRuleFile(path, m_model.rows(), *m_description.layout); });
}

bool RuleTableDialog::mayDiscard()
{
    return !changed() || messageBoxes().question(this, text(TextId::DiscardChanges));
}

void RuleTableDialog::reject()
{
    if (mayDiscard())
        KalidorDialog::reject();
}

void RuleTableDialog::closeEvent(QCloseEvent* event)
{
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    done(QDialog::Rejected); // already asked: not through reject(), which would ask again
    event->accept();
}

void RuleTableDialog::showCellHint()
{
    if (!m_model.hasCellHints())
        return;
    const TableCell current = m_table->currentCell();
    showStatus(m_model.cellHint(current.row, current.column));
}

void RuleTableDialog::showTypedCellHint(int row, int column, const QString& typed)
{
    if (!m_model.hasCellHints())
        return;
    // A copy of the row with the typed text put in: the hint is computed as if the text were
    // stored, while the model stays unchanged until the editor commits.
    RuleRow edited = m_model.rowRange(row, row).first();
    cell(edited, column) = typed;
    showStatus(m_model.hintOf(edited, column));
}

void RuleTableDialog::showStatus(const QString& text)
{
    // One line high even when empty, so the table does not jump.
    L_Status->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

void RuleTableDialog::addUnderTable(QLayout* row)
{
    // Rows stack in call order under the status line: with the table at 0 and the status at 1, the
    // first added row goes to 2 and the second to 3.
    m_body->insertLayout(m_body->indexOf(L_Status) + 1 + m_rowsUnderTable++, row);
}

void RuleTableDialog::addUnderTable(QWidget* row)
{
    m_body->insertWidget(m_body->indexOf(L_Status) + 1 + m_rowsUnderTable++, row);
}

void RuleTableDialog::setCellHint(RuleTableModel::CellHint hint)
{
    m_model.setCellHint(std::move(hint));
    // Hints can be added after construction, so the status line's visibility and its text are
    // updated here.
    L_Status->setVisible(m_model.hasCellHints());
    showCellHint();
}

QSize RuleTableDialog::firstSize() const
{
    constexpr int VisibleRows = 20;
    const QMargins margins = layout()->contentsMargins();
    const int width = m_table->fittedWidth() + margins.left() + margins.right();
    // The height is the dialog's own size hint plus twenty default row heights; with rows 24
    // pixels high, that adds 480.
    const int height = sizeHint().height() + m_table->verticalHeader()->defaultSectionSize() * VisibleRows;
    // Bounded by 90% of the screen's available size, e.g. 1728×972 on a 1920×1080 area; without a
    // screen, the size bounds itself and stays as computed.
    const QSize screen = this->screen() ? this->screen()->availableSize() * 9 / 10 : QSize(width, height);
    return QSize(width, height).boundedTo(screen);
}

QList<std::pair<QPushButton*, QKeySequence>> RuleTableDialog::rowOperationKeys() const
{
    // The same list sets the shortcuts in the constructor and the tooltip suffixes in applyTexts,
    // so the two cannot disagree.
    return {{Btn_InsRow, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
            {Btn_DelRow, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {Btn_CopyRow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
            {Btn_PasteRow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}};
}

int RuleTableDialog::currentRow() const
{
    // Counted from 1, as the model's row operations take it.
    return m_table->currentCell().row;
}

void RuleTableDialog::changeRows(const QString& what, int first, const std::function<void()>& operation)
{
    // Inserting and deleting shift every row below `first`, so the step keeps all rows from
    // `first` to the last, before and after, named by the button's text.
    const QList<RuleRow> before = m_model.rowRange(first, m_model.lastRow());
    operation();
    m_undo.push(new RowsChange(m_model, first, before, m_model.rowRange(first, m_model.lastRow()), what));
}

void RuleTableDialog::insertRowClicked()
{
    const int row = currentRow();
    // The last row moves out of the table: ask before its content is lost.
    if (m_model.rowHasContent(m_model.lastRow()) && !messageBoxes().question(this, text(TextId::LastRowLost)))
        return;
    changeRows(Btn_InsRow->text(), row, [&] { m_model.insertTableRow(row, true); });
    m_table->setFocus();
}

void RuleTableDialog::deleteRowClicked()
{
    const int row = currentRow();
    // The question is the description's text followed by the row number and a question mark; for
    // row 5, the text ends in "5?".
    if (!messageBoxes().question(this, text(m_description.deleteQuestionText) + QString::number(row) + u'?'))
        return;
    changeRows(Btn_DelRow->text(), row, [&] { m_model.deleteTableRow(row); });
    m_table->setFocus();
}

void RuleTableDialog::copyRowClicked()
{
    // The copy goes to rowClipboard in the program state; m_copied records it for this opening
    // only, and loadOnShow resets it.
    m_model.copyTableRow(currentRow(), state().rowClipboard);
    m_copied = true;
    m_table->setFocus();
}

void RuleTableDialog::pasteRowClicked()
{
    const int row = currentRow();
    // NotCopied and WrongClipboard stop with an error, RowInUse asks before overwriting, and Ready
    // pastes directly.
    switch (m_model.checkPaste(row, m_copied, state().rowClipboard)) {
    case RuleTableModel::PasteCheck::NotCopied:
        messageBoxes().error(this, text(TextId::NothingCopied));
        return;
    case RuleTableModel::PasteCheck::WrongClipboard:
        messageBoxes().error(this, text(TextId::WrongClipboard));
        return;
    case RuleTableModel::PasteCheck::RowInUse:
        if (!messageBoxes().question(this, text(TextId::PasteOverUsedRow)))
            return;
        break;
    case RuleTableModel::PasteCheck::Ready:
        break;
    }
    // Only the target row changes, so the undo step holds just that row.
    const QList<RuleRow> before = m_model.rowRange(row, row);
    m_model.pasteTableRow(row, state().rowClipboard);
    m_undo.push(new RowsChange(m_model, row, before, m_model.rowRange(row, row), Btn_PasteRow->text()));
    m_table->setFocus();
}

} // namespace kalidor
