#pragma once

#include "can/CanDirection.h"
#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RowChecks.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

// Checks a CAN frame table as its dialog does on OK and as `check` and the compiler do on the file:
// the rows' structure (no used row after an empty one, no more rows than the table), then every
// enabled frame as the compiler will read it (an identifier is a 29-bit one only with the 2.0B
// type). Returns the first failure, its message built from `texts`, or nullopt when the frames may
// be saved and compiled.
std::optional<ValidationFailure> validateCanFrames(const QList<RuleRow>& rows, CanDirection direction,
                                                   const TextTable& texts, RowSource source = RowSource::Table);

// Two enabled frames of the used rows with the same identifier and format (the device takes both,
// which may or may not be meant): the question the dialog asks before saving, naming both rows, or
// an empty text when there are none. Run after validateCanFrames passed.
QString duplicateFramesQuestion(const QList<RuleRow>& rows, const TextTable& texts);

} // namespace kalidor
