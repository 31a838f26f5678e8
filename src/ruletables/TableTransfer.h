#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "project/ProjectFiles.h"
#include "ruletables/ProjectTable.h"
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

// A CSV file read and checked for a table's project file, not yet written.
struct TableImport {
    RuleTable table = RuleTable::Snmp;
    QString target; // the project file
    QList<RuleRow> rows;
    TableChanges changes; // against the rows of the project file as it is
    // The project file could not be read: it is moved aside before the new one is written.
    QString targetReadError;
    // What the dialog would ask before saving these rows (frames sent twice), as a warning.
    QString warning;
};

// Reads the bytes of the CSV file `csvName` for `table` and validates its rows with the dialog's
// rules, every row taken (a row without its key cell is refused). Errors name the CSV file and its
// line, and for a validation failure the column.
Result<TableImport> prepareTableImport(const ProjectFiles& files, RuleTable table, const QByteArray& csv,
                                       const QString& csvName, const TextTable& texts);

// What writing an import did.
struct ImportWritten {
    bool written = false; // false: the file held these bytes already
    QString keptAside;    // where the unreadable file went, when one was moved
};
// Replaces the project file with the imported rows, as the dialogs save: atomically, never through
// a link, an unreadable file moved aside first (nothing is written when it cannot be moved, and it
// is put back when the new file cannot be written; the error says where it is).
Result<ImportWritten> writeTableImport(const TableImport& import);

// Where a validation failure of CSV rows is: "Line 5, column Position: ".
QString csvFailurePlace(const ValidationFailure& failure, const CsvRows& read, const RuleFileLayout& layout,
                        const TextTable& texts);

} // namespace kalidor
