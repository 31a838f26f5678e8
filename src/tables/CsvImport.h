#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"
#include "tables/TableChanges.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kalidor {

// A CSV file read and checked for a table, before anything is replaced: the rows and what they
// change, for the question the user answers first.
struct CsvImport {
    QString target; // the file the question names
    QList<RuleRow> rows;
    TableChanges changes; // against the rows they replace
    // The project file to replace could not be read: it is moved aside before the new one is written.
    QString targetReadError;
    // What the dialog would ask before saving these rows (frames sent twice), as a warning.
    QString warning;

    // Nothing would change: the same rows over a file that could be read.
    bool changesNothing() const { return changes.none() && targetReadError.isEmpty(); }
};

// What writing an import did.
struct ImportWritten {
    bool written = false; // false: the file held these bytes already
    QString keptAside;    // where the unreadable file went, when one was moved
};

// The CSV file `csvName` read in place of `current`, the rows a dialog holds (its checks come on
// OK). A refusal names the file and the line.
Result<CsvImport> csvImportOver(const QList<RuleRow>& current, const QByteArray& csv, const QString& csvName,
                                const RuleFileLayout& layout, const TextTable& texts);

// The question before the rows replace the table: the changes, the file kept aside, the warning.
QString csvImportQuestion(const CsvImport& import, const TextTable& texts);
// The notice once the rows were written to the project file: how many, and where an unreadable
// file went.
QString csvImportNotice(const CsvImport& import, const ImportWritten& written, const TextTable& texts);

} // namespace kalidor
