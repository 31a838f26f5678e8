#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <QStringList>

#include <optional>

namespace kalidor {

// Where the rows under validation come from. A dialog's table has empty rows after the last rule;
// a file holds only rules, so there every row is taken, and one without its key cell is an error.
enum class RowSource { Table, File };

// What the checks shared by the three rule tables need to know of one table.
struct RowCheckContext {
    const RuleFileLayout& layout;
    const TextTable& texts;
    int errorRowText; // the table's "Error row " entry
    RowSource source = RowSource::Table;

    // "Error row N" + `rest`, with the cell to put the cursor on.
    ValidationFailure fail(int rowNumber, const QString& rest, int column) const;
};

// The rows a validation goes through: those before the first empty row of a table, every row of a
// file. Checked first: a file of more rows than the table takes, a used row after an empty one
// in a table (the save would drop it), a row of a file without its key cell; then what the file
// of these rows could not keep: a character no XML file holds (the writer would drop it), and a
// file larger than the program reads back. A failure names the row and the cell; otherwise `taken`
// holds how many rows to validate.
std::optional<ValidationFailure> checkRowStructure(const QList<RuleRow>& rows, const RowCheckContext& context,
                                                   qsizetype& taken);

// A text that reaches the image must fit one byte per character: the first character above U+00FF
// fails, naming it, with the cursor on `column`.
std::optional<ValidationFailure> checkDeviceCharacters(const QString& text, int rowNumber, int column,
                                                       const RowCheckContext& context);

// A cell the compiler reads as one of a few keywords: an empty cell (the compiler's fallback) or
// one of `choices` compared as the compiler compares it (ASCII letters in any case, blanks trimmed
// when `trimmed`). Anything else would reach the image as some other choice than the one written.
std::optional<ValidationFailure> checkChoice(const QString& text, const QStringList& choices, bool trimmed,
                                             int rowNumber, int column, const RowCheckContext& context);

// Whether the text is empty or reads as an integer from `low` to `high`; a text that is no integer
// at all is left to the rules of its column.
bool integerFitsIfAny(QStringView text, int low, int high);

} // namespace kalidor
