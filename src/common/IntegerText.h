#pragma once

#include <QStringView>

#include <optional>

namespace kalidor {

// Reads a text as a signed 32-bit integer, or gives `fallback`.
// Leading blanks are skipped; then an optional sign and either decimal digits or a hexadecimal
// number introduced by "$", "x", "X", "0x" or "0X". Nothing may follow the digits, so trailing
// blanks, letters, an empty text or a value outside the 32-bit range give `fallback`.
// Dialogs validate with fallback -1; the compiler's loaders pass each field's own fallback.
int toIntOrDefault(QStringView text, int fallback);

// Whether the text reads as an integer from `low` to `high`: the dialogs' range checks.
bool readsAsIntegerIn(QStringView text, int low, int high);

// The same reading, telling a text that is no integer (nullopt) from one that reads as -1.
std::optional<int> readInteger(QStringView text);

} // namespace kalidor
