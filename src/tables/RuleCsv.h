#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <QByteArray>
#include <QList>

namespace kalidor {

// The rows of a CSV file of rules, each with the line of the file it starts on.
struct CsvRows {
    QList<RuleRow> rows;
    QList<int> lines;
};

// A CSV file of `rows` for a spreadsheet: UTF-8 with a byte-order mark (so spreadsheets take it
// for UTF-8), a first line of the file's attribute names in column order, one line per row, every
// cell as it stands; fields quoted where RFC 4180 needs it (and around blanks at either end), lines
// ended by CR LF.
QByteArray ruleCsvContent(const QList<RuleRow>& rows, const RuleFileLayout& layout);

// Reads a CSV file of rules: UTF-8 (a byte-order mark is skipped), comma, semicolon or tab
// separated as its first line shows, that line naming columns by their attribute names in any
// order (letter case and blanks around a name do not matter). A column the line does not name
// takes the value a missing attribute takes. Lines without any text are skipped. An unknown or
// repeated column, a line of another number of values, a line repeating the column names, a
// broken quote, text that is not UTF-8 or more rows than the table holds is an error naming the
// line (messages from `texts`, a text quoted from the file cut short).
Result<CsvRows> readRuleCsv(const QByteArray& bytes, const RuleFileLayout& layout, const TextTable& texts);

} // namespace kalidor
