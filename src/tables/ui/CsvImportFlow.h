#pragma once

#include "tables/CsvImport.h"

#include <functional>

class QWidget;

namespace kalidor {

class MessageBoxes;

// Where a CSV import goes: the rows of a rule dialog, or a table's project file.
struct CsvImportTarget {
    QString caption; // the file chooser's title
    QString folder;  // where it starts
    // The chosen file's bytes read and checked, or the refusal naming the line.
    std::function<Result<CsvImport>(const QByteArray& csv, const QString& path)> prepare;
    // Puts the rows in once the user agreed: what a write did, or why it failed.
    std::function<Result<ImportWritten>(const CsvImport& import)> apply;
    // A project file was written: the rows written and a file kept aside are told after.
    bool noticeAfter = false;
};

// A CSV import, the same from a rule dialog and from the Tools menu: the user chooses a file; it
// is read and checked (a refusal names the line); the same rows are told, else the user is asked
// with the changes (and the unreadable file kept aside, the warning), and the rows go in. Returns
// the file chosen, empty when none was.
QString runCsvImport(const CsvImportTarget& target, MessageBoxes& messageBoxes, const TextTable& texts,
                     QWidget* parent);

} // namespace kalidor
