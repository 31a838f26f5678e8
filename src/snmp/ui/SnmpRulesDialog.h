#pragma once

#include "tables/ui/RuleTableDialog.h"

namespace kalidor {

// Step 3, SNMP Manager: the project's SNMP access rules, SNMP_Manager.xml.
class SnmpRulesDialog : public RuleTableDialog {
    Q_OBJECT

public:
    SnmpRulesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

} // namespace kalidor
