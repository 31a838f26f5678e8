#pragma once

#include "common/Result.h"
#include "common/XmlElement.h"
#include "snmp/SnmpRule.h"
#include "snmp/StringPool.h"

#include <QString>

#include <vector>

namespace kalidor {

// The enabled SNMP rules of a project, in file order, and the distinct texts they name.
struct SnmpRuleSet {
    std::vector<SnmpRule> rules;
    StringPool pool;
};

// Loads SNMP_Manager.xml: every enabled row, each value through its fallback (a missing attribute,
// a number that is no integer) and its low bits. Stops with an error naming the file and the row
// at an enabled rule without IP address, at more enabled rules than the image's records, and at
// texts beyond the SNMP section's room. `document` is the parsed file at `path` (for the messages),
// nullopt when there is none: no rules.
Result<SnmpRuleSet> loadSnmpRules(const std::optional<XmlElement>& document, const QString& path);

} // namespace kalidor
