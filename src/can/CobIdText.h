#pragma once

#include "lang/TextTable.h"

#include <QString>

namespace kalidor {

// What a COB-ID cell holds, for the user: the value in decimal and hexadecimal and whether it
// fits the 11 bits of a 2.0A frame ("COB-ID 385 = 0x181: fits 11 bits (2.0A)"). The cell keeps the
// text as typed; this is only shown. Empty for an empty cell.
QString cobIdDescription(const QString& cellText, const TextTable& texts);

} // namespace kalidor
