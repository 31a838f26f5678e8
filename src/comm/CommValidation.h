#pragma once

#include "comm/CommParamsFile.h"
#include "common/ValidationFailure.h"
#include "lang/TextTable.h"

#include <optional>

namespace kalidor {

// The byte fields of the communication parameters, numbered in the order they are checked:
// address bytes 0..3, mask bytes 4..7, gateway bytes 8..11. A failure names its field by this
// number, and the dialog finds the widget behind it.
namespace CommField {
constexpr int Address = 0;
constexpr int Mask = 4;
constexpr int Gateway = 8;
constexpr int Count = 12;       // the byte fields
constexpr int StationName = 12; // after the byte fields
} // namespace CommField

// Checks the communication parameters as the dialog does on OK and as `check` and the compiler do
// on the file: every address and mask byte, and the gateway bytes while the gateway is on, must
// read as an integer 0..255; the station name must fit the device's 16 bytes, one per character
// (none above U+00FF); a file may hold no element the program cannot read. Returns the first
// failure (with its CommField number) or nullopt.
std::optional<ValidationFailure> validateCommParams(const CommParams& params, const TextTable& texts);

} // namespace kalidor
