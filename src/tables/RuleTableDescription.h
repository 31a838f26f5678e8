#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RowChecks.h"
#include "tables/RuleFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalidor {

struct ProgramState;

// The caption and hint entries of one of the dialog's buttons.
struct ButtonTexts {
    int caption = 0;
    int hint = 0;
};

// Everything that makes one rule dialog different from the others: its file, its columns, its
// texts and its validation. The three rule dialogs are this description on one table component.
struct RuleTableDescription {
    QString dialogName;                     // object name of the dialog (SnmpRulesDialog, ...)
    QString tableName;                      // object name of its table (ACG_SNMP, ...)
    const RuleFileLayout* layout = nullptr; // the file, and with it the columns
    QString ProgramState::*file = nullptr;  // the project file the dialog reads and writes
    int numberHeaderText = 0;               // header of column 0 ("N")
    int captionText = 0;
    int descriptionText = 0;
    ButtonTexts ok, cancel, deleteRow, insertRow, copyRow, pasteRow;
    int deleteQuestionText = 0; // followed directly by the row number
    // The rules' validation, of a dialog's table or of every row of a file.
    std::function<std::optional<ValidationFailure>(const QList<RuleRow>&, const TextTable&, RowSource)> validate;
    // A hint for a cell of a rule row, shown as its tooltip and on the dialog's status line (the
    // COB-ID in both bases); may be empty.
    std::function<QString(const RuleRow& row, int column, const TextTable& texts)> cellHint;
    // A question to ask before saving rows that passed validation (empty: none); may be empty.
    std::function<QString(const QList<RuleRow>& rows, const TextTable& texts)> saveQuestion;

    // The six buttons' captions and hints, each a run of text entries in the order OK, Cancel,
    // Delete Row, Insert Row, Copy Row, Paste Row, as every rule dialog numbers them.
    void setButtonTexts(int firstCaption, int firstHint)
    {
        ButtonTexts* buttons[] = {&ok, &cancel, &deleteRow, &insertRow, &copyRow, &pasteRow};
        for (int i = 0; i < 6; ++i)
            *buttons[i] = {firstCaption + i, firstHint + i};
    }
};

} // namespace kalidor
