#pragma once

#include "tables/RuleTableDescription.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

namespace kalidor {

// A cell of a rule table: row from 1 (rule rows), column from 0 (0 is the row number).
struct TableCell {
    int row = 1;
    int column = 1;
    bool operator==(const TableCell&) const = default;
};

// Where Enter moves the current cell when the Enter walk is on: to the next column, and from the
// last column to column 1 of the next row, from the last row back to row 1. A cell in column 0 or
// outside the rule rows stays where it is (Enter is consumed all the same).
TableCell enterJump(TableCell current, int lastRow, int lastColumn);

// The cells of one rule dialog: a fixed number of rule rows, one text per column, stored exactly as
// typed. Model row r - 1 is rule row r; model column c is table column c, column 0 showing the row
// number. The row operations the three rule dialogs share are written here once.
class RuleTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What Paste Row may do on a row.
    enum class PasteCheck {
        Ready,          // paste at once
        RowInUse,       // ask first: a non-check-box cell of the row holds text
        NotCopied,      // nothing was copied in this opening
        WrongClipboard, // the clipboard does not hold one text per column
    };

    explicit RuleTableModel(const RuleTableDescription& description, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header texts for columns 0..N and hints for columns 1..N, in the current language.
    void setHeaderTexts(const QStringList& headers, const QStringList& hints);
    // The texts the cells' own hints are written in (see RuleTableDescription::cellHint).
    void setTextTable(const TextTable* texts) { m_texts = texts; }
    // The hint of a cell, or an empty text.
    QString cellHint(int row, int column) const;
    // The hint `column` would have in `row` (a row being typed into).
    QString hintOf(const RuleRow& row, int column) const;
    // Cell hints other than the description's (a window that knows more: OID names).
    using CellHint = std::function<QString(const RuleRow& row, int column, const TextTable& texts)>;
    void setCellHint(CellHint hint) { m_cellHint = std::move(hint); }
    bool hasCellHints() const { return bool(m_cellHint); }
    // What an edit stores for the text the user gave (the text itself unless the filter changes
    // it, as a MIB name turned into its number).
    using EditFilter = std::function<QString(int row, int column, const QString& text)>;
    void setEditFilter(EditFilter filter) { m_editFilter = std::move(filter); }

    int lastRow() const { return m_description.layout->tableRows; }
    int lastColumn() const { return m_description.layout->columnCount(); }
    EditorKind editor(int column) const { return this->column(column).editor; }
    const RuleColumn& column(int column) const { return m_description.layout->columns.at(column - 1); }

    // Every row enabled and otherwise empty, then `loaded` into rows 1, 2, ...
    void load(const QList<RuleRow>& loaded);
    // The same as a change of every row, not a new start (the current cell stays).
    void replaceRows(const QList<RuleRow>& rows);
    // The rule rows, row 1 first.
    const QList<RuleRow>& rows() const { return m_rows; }
    QString cellText(int row, int column) const;
    // Sets a cell without reporting it as the user's edit (undo and redo use it).
    void setCellText(int row, int column, const QString& text);
    // Rows `first`..`last` as they are, and the way to put such a copy back.
    QList<RuleRow> rowRange(int first, int last) const;
    void setRowRange(int first, const QList<RuleRow>& rows);

    // Moves rows `row`..last - 1 down by one; the last row's content is lost. The new row is empty,
    // with Enable "Y" when `enableNewRow` is set.
    void insertTableRow(int row, bool enableNewRow);
    // Moves rows `row` + 1..last up by one; the last row ends empty, its Enable cell too.
    void deleteTableRow(int row);
    // Replaces `clipboard` with the texts of row `row`, columns 1..N.
    void copyTableRow(int row, QStringList& clipboard) const;
    // What Paste Row may do on `row` (the checks of the operation, in order).
    PasteCheck checkPaste(int row, bool copied, const QStringList& clipboard) const;
    // Writes the clipboard into row `row` once checkPaste allowed it; the clipboard keeps its texts.
    void pasteTableRow(int row, const QStringList& clipboard);

    // Whether a non-check-box cell of the row holds text (blanks do not count).
    bool rowHasContent(int row) const;

signals:
    // The user changed a cell through the table (typing, a list, a click on a check box).
    void cellEdited(int row, int column, const QString& before, const QString& after);

private:
    RuleRow freshRow(bool enabled) const;
    // Every row enabled and otherwise empty, then `rows` into rows 1, 2, ...
    void fillRows(const QList<RuleRow>& rows);
    void rowsChanged(int first, int last);

    const RuleTableDescription& m_description;
    QList<RuleRow> m_rows;
    QStringList m_headers;
    QStringList m_hints;
    const TextTable* m_texts = nullptr;
    CellHint m_cellHint;
    EditFilter m_editFilter;
};

} // namespace kalidor
