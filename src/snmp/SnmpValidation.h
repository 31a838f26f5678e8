#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "tables/RowChecks.h"
#include "tables/RuleFile.h"

#include <functional>
#include <optional>

namespace kalidor {

// Checks the SNMP rules as the dialog does on OK and as `check` and the compiler do on the file:
// the rows' structure (no used row after an empty one, no more rows than the table), then every
// enabled rule, with everything of it that reaches the image. Returns the first failure, its
// message built from `texts`, or nullopt when the rules may be saved and compiled.
//
// The room of the texts is counted by the compiler's own reading of each rule (readSnmpRule): every
// text it stores, with its fallbacks, equal texts once. `stored` gives the text of column `column`
// of row `index` (from 0) as the file holds it (nullopt: the attribute is missing, and the compiler
// takes its fallback); without it the cells are the texts, as they will be once saved.
using StoredSnmpText = std::function<std::optional<QString>(qsizetype index, int column)>;
std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts,
                                                   RowSource source = RowSource::Table,
                                                   const StoredSnmpText& stored = {});

} // namespace kalidor
