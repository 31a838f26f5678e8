#pragma once

#include "snmp/SnmpRule.h"
#include "snmp/StringPool.h"

#include <QString>

#include <functional>
#include <optional>

namespace kalidor {

// The text of a rule's column (SnmpColumn), or nullopt when the rule lacks it (an attribute missing
// from the file; a table row has every column).
using SnmpRuleText = std::function<std::optional<QString>(int column)>;

// An enabled rule as the device reads it: every value through its fallback and its low bits, the
// texts into `pool` (the OID first, then the community or the version-3 user and pass phrases:
// pool order fixes every text address). The compiler and the rule try read rules with this alone.
SnmpRule readSnmpRule(const SnmpRuleText& text, StringPool& pool);

} // namespace kalidor
