#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalidor {

struct ProgramState;

// How a rule-table cell is edited.
enum class EditorKind {
    Text,         // free text, no length limit
    FixedList,    // a drop-down list that offers only its items
    EditableList, // a drop-down list of suggestions that also takes typed text
    CheckBox,     // ticked "Y", cleared "N"; an empty cell shows as not ticked
};

// One column of a rule table (table column 1 onward; column 0 is the row number).
struct RuleColumn {
    RuleColumn(int headerText, int hintText, EditorKind editor, QStringList items, int width,
               QString widthSample = QString())
        : headerText(headerText)
        , hintText(hintText)
        , editor(editor)
        , items(std::move(items))
        , width(width)
        , widthSample(std::move(widthSample))
    {}

    int headerText;      // text-table entry of the header
    int hintText;        // text-table entry of the header's hint
    EditorKind editor;   // how a cell is edited
    QStringList items;   // the list editors' items
    int width;           // initial width in pixels with the default font
    QString widthSample; // a typical longest content; the column is at least as wide as it
};

// The caption and hint entries of one of the dialog's buttons.
struct ButtonTexts {
    int caption = 0;
    int hint = 0;
};

// Everything that makes one rule dialog different from the others: its file, its columns, its
// texts and its validation. The three rule dialogs are this description on one table component.
struct RuleTableDescription {
    QString dialogName; // object name of the dialog (SnmpRulesDialog, ...)
    QString tableName;  // object name of its table (ACG_SNMP, ...)
    const RuleFileLayout* layout = nullptr;
    QString ProgramState::*file = nullptr; // the project file the dialog reads and writes
    QList<RuleColumn> columns;             // one per layout attribute, in order
    int numberHeaderText = 0;              // header of column 0 ("N")
    int numberColumnWidth = 40;
    int captionText = 0;
    int descriptionText = 0;
    ButtonTexts ok, cancel, deleteRow, insertRow, copyRow, pasteRow;
    int deleteQuestionText = 0; // followed directly by the row number
    QSize clientSize;           // the window's first size with the default font
    std::function<std::optional<ValidationFailure>(const QList<RuleRow>&, const TextTable&)> validate;
    // A hint for a cell of a rule row, shown as its tooltip and on the dialog's status line (the
    // COB-ID in both bases); may be empty.
    std::function<QString(const RuleRow& row, int column, const TextTable& texts)> cellHint;

    // The six buttons' captions and hints, each a run of text entries in the order OK, Cancel,
    // Delete Row, Insert Row, Copy Row, Paste Row, as every rule dialog numbers them.
    void setButtonTexts(int firstCaption, int firstHint)
    {
        ButtonTexts* buttons[] = {&ok, &cancel, &deleteRow, &insertRow, &copyRow, &pasteRow};
        for (int i = 0; i < 6; ++i)
            *buttons[i] = {firstCaption + i, firstHint + i};
    }
};

// Items "0", "1", ... up to count - 1, after `first` (the byte lists start with "None").
QStringList numberedItems(int count, const QStringList& first = {});

} // namespace kalidor
