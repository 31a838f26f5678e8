#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

enum class CanDirection { Receive, Send };

// Data-array positions a frame byte may name: 0..1999 for received frames, 0..1399 for sent ones.
int canPositionCount(CanDirection direction);

// Checks a CAN frame table as its dialog does on OK: the used rows (up to the first blank
// identifier), and of those only the enabled ones. Returns the first failure, its message built
// from `texts`, or nullopt when the table may be saved.
std::optional<ValidationFailure> validateCanFrames(const QList<RuleRow>& rows, CanDirection direction,
                                                   const TextTable& texts);

} // namespace kalidor
