#pragma once

#include "snmp/SnmpRule.h"
#include "snmp/StringPool.h"
#include "tables/RowText.h"

namespace kalidor {

// The text of a rule's column (SnmpColumn).
using SnmpRuleText = RowText;

// Whether the device gets the rule: its Enable column is "Y" (blanks and case aside) or missing.
bool isSnmpRuleEnabled(const SnmpRuleText& text);

// An enabled rule as the device reads it: every value through its fallback (SnmpRuleDefaults) and
// its low bits, the texts into `pool` (the OID first, then the community or the version-3 user and
// pass phrases: pool order fixes every text address). The compiler, the data array map and the rule
// try read rules with this alone.
SnmpRule readSnmpRule(const SnmpRuleText& text, StringPool& pool);

} // namespace kalidor
