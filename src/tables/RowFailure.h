#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"

namespace kalidor {

// The failure of one rule row as the rule dialogs report it: the table's "Error row " text, the row
// number in decimal and the rest of the message, joined without separators ("Error row 12!! Time
// must be ..."), with the cell to put the cursor on.
inline ValidationFailure rowFailure(const TextTable& texts, int errorRowText, int rowNumber, const QString& rest,
                                    int column)
{
    return ValidationFailure{texts.text(errorRowText) + QString::number(rowNumber) + rest, rowNumber, column};
}

} // namespace kalidor
