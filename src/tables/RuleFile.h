#pragma once

#include "common/Result.h"
#include "common/XmlElement.h"
#include "tables/RuleColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalidor {

// The texts of one rule-table row, columns 1..N at positions 0..N-1 (column 0, the row number,
// is not part of a rule). Texts are kept exactly as typed or stored: untrimmed, unconverted.
using RuleRow = QStringList;

// The cell of table column `column` (from 1).
inline const QString& cell(const RuleRow& row, int column)
{
    return row.at(column - 1);
}
inline QString& cell(RuleRow& row, int column)
{
    return row[column - 1];
}

// How one of the three rule files is laid out: a root element holding one `row` element per
// rule, one attribute per column, then a version comment after the root.
struct RuleFileLayout {
    QString rootElement;
    QString versionComment;
    QList<RuleColumn> columns; // one per table column, in column order
    int keyColumn = 2;         // the column that makes a row used (IP address, CAN identifier)
    int tableRows = 0;         // rows of the dialog's table
    // Adjusts a loaded row once all its cells are filled; `absent` tells which attributes were
    // missing. May be empty.
    std::function<void(RuleRow& row, const QList<bool>& absent)> completeLoadedRow;

    int columnCount() const { return int(columns.size()); }
    // The attribute of table column `column` (from 1).
    const QString& attribute(int column) const { return columns.at(column - 1).attribute; }
    // A row whose cells are all empty.
    RuleRow emptyRow() const { return RuleRow(columns.size()); }
};

// The attributes of one stored row element, looked up by table column.
class RowAttributes {
public:
    RowAttributes(const XmlElement& element, const RuleFileLayout& layout)
        : m_element(element)
        , m_layout(layout)
    {}

    // The attribute of `column` (possibly empty), or nullopt when the row lacks it.
    std::optional<QString> text(int column) const;
    // The attribute read as an integer, or nullopt when it is absent or no integer.
    std::optional<int> integer(int column) const;

private:
    const XmlElement& m_element;
    const RuleFileLayout& m_layout;
};

// Reads a rule file as its dialog shows it: the k-th child element of the root fills table row k
// and absent attributes take the dialog's values. Every row of the file is read, also beyond the
// table, so that a file holding more rules than the table is noticed. A missing file gives no
// rows; a file that cannot be read or parsed gives an error naming it.
Result<QList<RuleRow>> readRuleFile(const QString& path, const RuleFileLayout& layout);
// The same rows from a document already parsed (nullopt: no file, no rows).
QList<RuleRow> ruleRowsOf(const std::optional<XmlElement>& document, const RuleFileLayout& layout);

// A row from the texts `value` gives per table column (from 1; nullopt: the column is not given),
// completed as a loaded row: what is not given takes the value a missing attribute takes.
RuleRow completeRow(const RuleFileLayout& layout, const std::function<std::optional<QString>(int column)>& value);

// Whether a cell other than a check box holds text (blanks do not count).
bool rowHasContent(const RuleRow& row, const RuleFileLayout& layout);
// The rows up to the last one with content: all a table holds, empty rows in between included.
qsizetype contentRowCount(const QList<RuleRow>& rows, const RuleFileLayout& layout);

// The rows a dialog saves and validates: from the first one up to, not including, the first whose
// key cell is blank, and never more than the table holds.
qsizetype usedRowCount(const QList<RuleRow>& rows, const RuleFileLayout& layout);

// The bytes of the rule file for `rows`: the used rows only, every attribute of each, in order.
QByteArray ruleFileContent(const QList<RuleRow>& rows, const RuleFileLayout& layout);

// A cell of the rows of a rule file (row and column from 1).
struct FileCell {
    int row = 1;
    int column = 1;
};
// The cell from which the rule file of `rows` (ruleFileContent) grows beyond `maxBytes`, or nullopt
// when the whole file stays within them. Quotes, ampersands and line breaks take several bytes each
// in the file, so this is counted from the file's bytes, not the cells' lengths.
std::optional<FileCell> cellBeyondFileSize(const QList<RuleRow>& rows, const RuleFileLayout& layout,
                                           qsizetype maxBytes);

// Replaces the rule file with the used rows of `rows`; a file larger than the program reads back is
// refused.
Status writeRuleFile(const QString& path, const QList<RuleRow>& rows, const RuleFileLayout& layout);

} // namespace kalidor
