#pragma once

#include <QString>

namespace kalidor {

// The first thing a validation refused: the message exactly as the dialog shows it, in the
// current language, and where it is, so a dialog can put the cursor there.
struct ValidationFailure {
    QString message;
    int row = 0;    // table row, from 1; 0 when the failure concerns no single row
    int column = 0; // table column, from 1; 0 when none
    int field = -1; // for dialogs with fields instead of a table: the field, numbered by its validation
};

} // namespace kalidor
