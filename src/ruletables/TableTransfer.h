#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"
#include "ruletables/ProjectTable.h"
#include "tables/CsvImport.h"
#include "tables/RuleCsv.h"
#include "tables/TableChanges.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// The rows of a table's project file as a CSV file: every row the file holds, in its order.
struct TableExport {
    QByteArray csv;
    qsizetype rows = 0;
};
Result<TableExport> exportTableFile(const ProjectFiles& files, RuleTable table);

// A CSV file read and checked for a table's project file (the target), not yet written.
struct TableImport : CsvImport {
    RuleTable table = RuleTable::Snmp;
};

// Reads the bytes of the CSV file `csvName` for `table` and validates its rows with the dialog's
// rules, every row taken (a row without its key cell is refused). Errors name the CSV file and its
// line, and for a validation failure the column.
Result<TableImport> prepareTableImport(const ProjectFiles& files, RuleTable table, const QByteArray& csv,
                                       const QString& csvName, const TextTable& texts);

// Replaces the project file with the imported rows, as the dialogs save: atomically, never through
// a link, an unreadable file moved aside first (nothing is written when it cannot be moved, and it
// is put back when the new file cannot be written; the error says where it is).
Result<ImportWritten> writeTableImport(const TableImport& import);

// Where a validation failure of CSV rows is: "Line 5, column Position: ".
QString csvFailurePlace(const ValidationFailure& failure, const CsvRows& read, const RuleFileLayout& layout,
                        const TextTable& texts);

} // namespace kalidor
