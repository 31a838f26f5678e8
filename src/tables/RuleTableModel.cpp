/*
 * Keeps a fixed number of rule rows with one text per column and serves them to a Qt view. Rule
 * row r is stored at list position r - 1, and column 0 is computed as the row number, never
 * stored. Edits from the view go through setData, which may pass the text through the edit filter,
 * stores it, and emits cellEdited with the old and new text. Changes made in code (setCellText,
 * setRowRange and the row operations) only emit dataChanged. Insert and delete shift rows inside
 * the fixed count instead of changing rowCount. Cell hints need both a hint function and a
 * TextTable.
 */
#include "tables/RuleTableModel.h"

#include "common/TextRules.h"
#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

// Check-box cells store these texts: a fresh enabled row gets Ticked in its Enable cell, and a
// check-box click writes one of the two.
const QString Ticked = QStringLiteral("Y");
const QString Cleared = QStringLiteral("N");

} // namespace

// With lastRow 3 and lastColumn 5, (2,3) goes to (2,4), (2,5) goes to (3,1), and (3,5) wraps to
// (1,1). A cell in row 0 or column 0 is returned as it is.
TableCell enterJump(TableCell current, int lastRow, int lastColumn)
{
    if (current.column < 1 || current.row < 1)
        return current;
    if (current.column < lastColumn)
        return {current.row, current.column + 1};
    return {current.row < lastRow ? current.row + 1 : 1, 1};
}

// m_cellHint starts as the description's hint and can be replaced by setCellHint. The description
// is held by reference, so it must outlive the model. The table starts with lastRow rows, all
// enabled and otherwise empty.
RuleTableModel::RuleTableModel(const RuleTableDescription& description, QObject* parent)
    : QAbstractTableModel(parent)
    , m_description(description)
    , m_cellHint(description.cellHint)
{
    m_rows.fill(freshRow(true), lastRow());
}

int RuleTableModel::rowCount(const QModelIndex& parent) const
{
    // The count is fixed by the layout; a valid parent is a child query, which this flat table
    // answers with 0.
    return parent.isValid() ? 0 : lastRow();
}

int RuleTableModel::columnCount(const QModelIndex& parent) const
{
    // One more than the rule columns, for column 0, the row number.
    return parent.isValid() ? 0 : lastColumn() + 1;
}

QVariant RuleTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The 1-based rule row number, used for column 0 and for cellHint.
    const int row = index.row() + 1;
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return QString::number(row);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    const QString& text = cell(m_rows.at(index.row()), index.column());
    // Check-box columns show only a check state and no text, but the edit role still returns the
    // stored text.
    if (editor(index.column()) == EditorKind::CheckBox) {
        if (role == Qt::CheckStateRole)
            return isYesExactly(text) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return text;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (role == Qt::ToolTipRole) {
        // An empty hint becomes an invalid QVariant, so the view shows no tooltip.
        const QString hint = cellHint(row, index.column());
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    return {};
}

QString RuleTableModel::cellHint(int row, int column) const
{
    return hintOf(m_rows.at(row - 1), column);
}

QString RuleTableModel::hintOf(const RuleRow& row, int column) const
{
    // There is no hint without a hint function, without a TextTable, or for column 0.
    if (!m_cellHint || !m_texts || column < 1)
        return QString();
    return m_cellHint(row, column, *m_texts);
}

bool RuleTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() == 0)
        return false;
    QString text;
    // A check-box click stores Ticked or Cleared, and roles other than these two are refused.
    if (role == Qt::CheckStateRole && editor(index.column()) == EditorKind::CheckBox)
        text = value.value<Qt::CheckState>() == Qt::Checked ? Ticked : Cleared;
    else if (role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    const int row = index.row() + 1;
    // The filter applies only to typed or chosen text, never to check-box toggles.
    if (m_editFilter && role == Qt::EditRole)
        text = m_editFilter(row, index.column(), text);
    const QString before = cellText(row, index.column());
    // An unchanged text returns true and emits nothing, so cellEdited reports only real changes.
    if (before == text)
        return true;
    setCellText(row, index.column(), text);
    // setCellText has already told the view through dataChanged; this signal carries the old text
    // for the listener.
    emit cellEdited(row, index.column(), before, text);
    return true;
}

Qt::ItemFlags RuleTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 0 can be selected but not edited, and check-box columns are toggled through
    // ItemIsUserCheckable instead of an editor.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        return flags;
    if (editor(index.column()) == EditorKind::CheckBox)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

QVariant RuleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    // The hint of column c is entry c - 1 of the hint list; column 0 has none.
    if (role == Qt::ToolTipRole && section >= 1) {
        const QString hint = m_hints.value(section - 1);
        // A hint made only of blanks counts as none.
        return trimBlanks(hint).isEmpty() ? QVariant() : QVariant(hint);
    }
    return {};
}

void RuleTableModel::setHeaderTexts(const QStringList& headers, const QStringList& hints)
{
    m_headers = headers;
    m_hints = hints;
    // Announces a change to every column, from 0 through lastColumn.
    emit headerDataChanged(Qt::Horizontal, 0, lastColumn());
}

void RuleTableModel::load(const QList<RuleRow>& loaded)
{
    // A model reset, unlike replaceRows, which reports the same content change through
    // dataChanged.
    beginResetModel();
    fillRows(loaded);
    endResetModel();
}

void RuleTableModel::replaceRows(const QList<RuleRow>& rows)
{
    fillRows(rows);
    rowsChanged(1, lastRow());
}

void RuleTableModel::fillRows(const QList<RuleRow>& rows)
{
    // Rows beyond the fixed count are dropped, and rows that are not given stay fresh and enabled.
    // With 50 table rows and 3 given rows, rows 4..50 are enabled and empty.
    m_rows.fill(freshRow(true), lastRow());
    for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i)
        m_rows[i] = rows.at(i);
}

QString RuleTableModel::cellText(int row, int column) const
{
    return cell(m_rows.at(row - 1), column);
}

void RuleTableModel::setCellText(int row, int column, const QString& text)
{
    cell(m_rows[row - 1], column) = text;
    const QModelIndex changed = index(row - 1, column);
    emit dataChanged(changed, changed);
}

QList<RuleRow> RuleTableModel::rowRange(int first, int last) const
{
    // first 3 and last 5 copy rows 3, 4 and 5, which are list positions 2..4.
    return m_rows.mid(first - 1, last - first + 1);
}

void RuleTableModel::setRowRange(int first, const QList<RuleRow>& rows)
{
    // first - 1 + rows.size() must not exceed lastRow, because positions are written without a
    // check.
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_rows[first - 1 + i] = rows.at(i);
    rowsChanged(first, first + int(rows.size()) - 1);
}

void RuleTableModel::insertTableRow(int row, bool enableNewRow)
{
    // Runs from the end so each row is copied before it is overwritten. With lastRow 5 and row 2,
    // positions 4←3, 3←2 and 2←1 are copied, then position 1 (rule row 2) becomes fresh, and the
    // old row 5 is gone.
    for (int i = lastRow() - 1; i >= row; --i)
        m_rows[i] = m_rows.at(i - 1);
    m_rows[row - 1] = freshRow(enableNewRow);
    rowsChanged(row, lastRow());
}

void RuleTableModel::deleteTableRow(int row)
{
    // Each row from row + 1 onwards moves up one position. The last row becomes fresh and, unlike
    // an inserted row, is not enabled.
    for (int i = row; i < lastRow(); ++i)
        m_rows[i - 1] = m_rows.at(i);
    m_rows[lastRow() - 1] = freshRow(false);
    rowsChanged(row, lastRow());
}

void RuleTableModel::copyTableRow(int row, QStringList& clipboard) const
{
    // The whole stored row is copied, so the clipboard holds lastColumn texts, as checkPaste
    // requires.
    clipboard = m_rows.at(row - 1);
}

RuleTableModel::PasteCheck RuleTableModel::checkPaste(int row, bool copied, const QStringList& clipboard) const
{
    if (!copied)
        return PasteCheck::NotCopied;
    // Column 0 is not stored, so a valid clipboard holds exactly lastColumn texts.
    if (clipboard.size() != lastColumn())
        return PasteCheck::WrongClipboard;
    return rowHasContent(row) ? PasteCheck::RowInUse : PasteCheck::Ready;
}

void RuleTableModel::pasteTableRow(int row, const QStringList& clipboard)
{
    // There are no checks here; the caller runs checkPaste first.
    m_rows[row - 1] = clipboard;
    rowsChanged(row, row);
}

bool RuleTableModel::rowHasContent(int row) const
{
    return kalidor::rowHasContent(m_rows.at(row - 1), *m_description.layout);
}

RuleRow RuleTableModel::freshRow(bool enabled) const
{
    // Starts from the layout's empty row and sets only Enable, when asked.
    RuleRow row = m_description.layout->emptyRow();
    if (enabled)
        cell(row, 1) = Ticked; // column 1 is Enable in every rule table
    return row;
}

void RuleTableModel::rowsChanged(int first, int last)
{
    // Column 0 is left out because these changes never alter the row numbers it shows.
    emit dataChanged(index(first - 1, 1), index(last - 1, lastColumn()));
}

} // namespace kalidor
