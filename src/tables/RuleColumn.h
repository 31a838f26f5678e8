#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// How a rule-table cell is edited.
enum class EditorKind {
    Text,         // free text, no length limit
    FixedList,    // a drop-down list that offers only its items
    EditableList, // a drop-down list of suggestions that also takes typed text
    CheckBox,     // ticked "Y", cleared "N"; an empty cell shows as not ticked
};

// Everything about one column of a rule file and its table, in one row: the attribute it is stored
// in, the cell's text when the attribute is absent, its header and hint, how it is edited. Table
// column k (from 1) is entry k - 1 of a layout's columns; the files' column enums name them.
// Written with designated initialisers, each member named: {.attribute = ..., .header = ...}.
struct RuleColumn {
    QString attribute{};
    QString missingValue{}; // every member has a default, so a column names only what it sets
    int header = 0;         // text-table entry of the header (a TextId)
    int hint = 0;           // text-table entry of the header's hint
    EditorKind editor = EditorKind::Text;
    QStringList items{};   // the list editors' items; a code the device takes follows from an item's position
    QString widthSample{}; // a typical longest content: the column starts at least as wide as it
};

// Items "0", "1", ... up to count - 1, after `first` (the byte lists start with "None").
QStringList numberedItems(int count, const QStringList& first = {});

} // namespace kalidor
