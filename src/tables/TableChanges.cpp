/*
 * Compares two lists of rule rows position by position and builds the texts shown around an import
 * or export. tableChanges sorts each row number into added, changed or removed. tableChangesText
 * writes one line per kind that is not empty. replaceTableQuestion and rowsWrittenText put those
 * lines, or a row count, together with the file path in native separators.
 */
#include "tables/TableChanges.h"

#include "common/NumberRuns.h"
#include "lang/TextId.h"

#include <QDir>
#include <QStringList>

namespace kalidor {

TableChanges tableChanges(const QList<RuleRow>& before, const QList<RuleRow>& after, const RuleFileLayout& layout)
{
    TableChanges changes;
    const qsizetype oldCount = contentRowCount(before, layout);
    const qsizetype newCount = contentRowCount(after, layout);
    // Stops at the larger of the two content counts, so trailing empty rows are never compared. A
    // row that is empty before and has content after is added; a row with content in both lists is
    // changed if any of its cells differ, check boxes included.
    for (qsizetype i = 0; i < std::max(oldCount, newCount); ++i) {
        // The index bound also guards against reading past the shorter list's content.
        const bool wasThere = i < oldCount && rowHasContent(before.at(i), layout);
        const bool isThere = i < newCount && rowHasContent(after.at(i), layout);
        const int row = int(i) + 1;
        if (wasThere && isThere) {
            if (before.at(i) != after.at(i))
                changes.changed.append(row);
        } else if (isThere) {
            changes.added.append(row);
        } else if (wasThere) {
            changes.removed.append(row);
        }
    }
    return changes;
}

QString tableChangesText(const TableChanges& changes, const TextTable& texts)
{
    QStringList lines;
    // Lines come in a fixed order (added, changed, removed). Each line is the text entry followed
    // by the count and the row numbers as runs, so rows 10, 11 and 12 give count 3.
    const std::pair<int, const QList<int>*> kinds[] = {{TextId::ImportAdded, &changes.added},
                                                       {TextId::ImportChanged, &changes.changed},
                                                       {TextId::ImportRemoved, &changes.removed}};
    for (const auto& [text, rows] : kinds) {
        if (!rows->isEmpty())
            lines.append(texts.text(text) + QStringLiteral("%1 (%2)").arg(rows->size()).arg(runsText(*rows)));
    }
    return lines.join(u'\n');
}

QString replaceTableQuestion(const QString& source, const TableChanges& changes, const TextTable& texts)
{
    return texts.text(TextId::ImportQuestion) + u'\n' + QDir::toNativeSeparators(source) + QStringLiteral("\n\n") +
           tableChangesText(changes, texts);
}

QString rowsWrittenText(qsizetype rows, const QString& file, const TextTable& texts)
{
    return texts.text(TextId::Exported) + QString::number(rows) + u'\n' + QDir::toNativeSeparators(file);
}

} // namespace kalidor
