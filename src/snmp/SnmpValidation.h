#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

// Checks the rules table as the SNMP rules dialog does on OK: the used rows (up to the first blank
// IP address), and of those only the enabled ones. Returns the first failure, its message built
// from `texts`, or nullopt when the table may be saved.
std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts);

} // namespace kalidor
