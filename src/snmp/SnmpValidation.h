#pragma once

#include "common/ValidationFailure.h"
#include "compiler/ImageLayout.h"
#include "lang/TextTable.h"
#include "tables/RuleFile.h"

#include <optional>

namespace kalidor {

// Room for the rule texts in the image, as the dialog counts it: the zero byte every missing text
// points at, then each text with its zero byte (47104 bytes).
constexpr int SnmpTextRoom = ImageLayout::SnmpSectionSize - ImageLayout::EmptyTextOffset;

// Checks the rules table as the SNMP rules dialog does on OK: the used rows (up to the first blank
// IP address), and of those only the enabled ones. Returns the first failure, its message built
// from `texts`, or nullopt when the table may be saved.
std::optional<ValidationFailure> validateSnmpRules(const QList<RuleRow>& rows, const TextTable& texts);

} // namespace kalidor
