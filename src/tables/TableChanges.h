#pragma once

#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <QList>

namespace kalidor {

// What replacing a table's rows with others changes, row by row (rows from 1). A row is compared
// with the row of the same number; only rows up to the last one with content count.
struct TableChanges {
    QList<int> added;   // content only in the new rows
    QList<int> changed; // content in both, not the same
    QList<int> removed; // content only in the old rows

    bool none() const { return added.isEmpty() && changed.isEmpty() && removed.isEmpty(); }
};

TableChanges tableChanges(const QList<RuleRow>& before, const QList<RuleRow>& after, const RuleFileLayout& layout);

// One line per kind of change that happens: "Rows added: 3 (10..12)".
QString tableChangesText(const TableChanges& changes, const TextTable& texts);

// The question before a table is replaced by the rows of `source`, with what changes.
QString replaceTableQuestion(const QString& source, const TableChanges& changes, const TextTable& texts);
// "Rows written: 24" and the file, after an export or an import.
QString rowsWrittenText(qsizetype rows, const QString& file, const TextTable& texts);

} // namespace kalidor
