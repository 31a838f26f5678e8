#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RowChecks.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

enum class CanDirection { Receive, Send };

// Data-array positions a frame byte may name: 0..1999 for received frames, 0..1399 for sent ones.
int canPositionCount(CanDirection direction);

// Checks a CAN frame table as its dialog does on OK and as `check` and the compiler do on the file:
// the rows' structure (no used row after an empty one, no more rows than the table), then every
// enabled frame as the compiler will read it (an identifier is a 29-bit one only with the 2.0B
// type). Returns the first failure, its message built from `texts`, or nullopt when the frames may
// be saved and compiled.
std::optional<ValidationFailure> validateCanFrames(const QList<RuleRow>& rows, CanDirection direction,
                                                   const TextTable& texts, RowSource source = RowSource::Table);

} // namespace kalidor
