#pragma once

#include <QString>

namespace kalidor {

// The first thing a validation refused: the message exactly as the dialog shows it, in the
// current language, and where it is, so a dialog can put the cursor there.
struct ValidationFailure {
    QString message;
    int row = 0;    // table row, from 1; 0 when the failure concerns no single row
    int column = 0; // table column, from 1; 0 when none
    QString field;  // object name of the field, for dialogs with fields instead of a table
};

} // namespace kalidor
