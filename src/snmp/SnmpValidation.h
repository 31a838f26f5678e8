#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RowChecks.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

// Checks the SNMP rules as the dialog does on OK and as `check` and the compiler do on the file:
// the rows' structure (no used row after an empty one, no more rows than the table), then every
// enabled rule, with everything of it that reaches the image. Returns the first failure, its
// message built from `texts`, or nullopt when the rules may be saved and compiled.
std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts,
                                                   RowSource source = RowSource::Table);

} // namespace kalidor
