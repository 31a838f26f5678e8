#pragma once

#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalidor {

// A block of cells on the clipboard, as spreadsheets put it there: one line per row, tabs between
// the cells, a cell holding a tab, a quote or a line break in quotes.
QString cellBlockText(const QList<QStringList>& block);
// The block in clipboard text. Text a spreadsheet did not write (a lone quote) is taken as it
// stands.
QList<QStringList> cellBlockOf(const QString& text);

// Why a pasted text does not go into a cell: what its editor would not let the user type.
enum class CellRefusal {
    NotAnItem,   // a fixed list cell takes one of its items only
    NotCheckBox, // a check box is "Y" or "N"
    LineBreak,   // a cell is typed on one line
    Unwritable,  // a character no project file can keep (a control character): it would be lost
};
std::optional<CellRefusal> cellRefusal(const RuleColumn& column, const QString& text);

// A cell a paste writes, or refuses (rows and columns from 1).
struct PastedCell {
    int row = 1;
    int column = 1;
    QString text;
    std::optional<CellRefusal> refusal;
};

// What pasting `block` with its first cell at (`row`, `column`) does: the cells it writes and
// those it refuses, row by row, and how many cells fall outside the table.
struct PastePlan {
    QList<PastedCell> cells;
    int outside = 0;

    bool refusedAny() const;
};
PastePlan planPaste(const QList<QStringList>& block, int row, int column, const RuleFileLayout& layout);

// The refused cells for the user, one per line ("Row 3, Mode: "Gett": not one of the choices of
// the column", long texts cut, control characters shown as escapes), the first few only, then the
// cells outside the table.
QString pasteRefusalText(const PastePlan& plan, const RuleFileLayout& layout, const TextTable& texts);

} // namespace kalidor
