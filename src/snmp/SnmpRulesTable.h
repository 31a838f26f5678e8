#pragma once

#include "tables/RuleTableDescription.h"

namespace kalidor {

// The SNMP Manager rules dialog as a rule table: SNMP_Manager.xml, 512 rows of 22 columns with
// their editors, headers and hints, the dialog's texts and the rules' validation.
const RuleTableDescription& snmpRulesTable();

} // namespace kalidor
