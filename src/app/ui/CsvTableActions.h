#pragma once

#include "ruletables/ProjectTable.h"

class QWidget;

namespace kalidor {

class MessageBoxes;
struct ProgramState;

// The main window's CSV entries: a table's saved file to a CSV file, or a CSV file into a table's
// file once its rows pass the dialog's validation and the user agreed to the changes, as
// kalidor-cli export and import do.
void exportTableToCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent);
void importTableFromCsv(RuleTable table, ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent);

} // namespace kalidor
