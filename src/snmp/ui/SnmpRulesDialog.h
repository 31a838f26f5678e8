#pragma once

#include "tables/ui/RuleTableDialog.h"

namespace kalidor {

// Step 3, SNMP Manager: the project's SNMP access rules, SNMP_Manager.xml.
class TFSNMPManagerAccess : public RuleTableDialog {
    Q_OBJECT

public:
    TFSNMPManagerAccess(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);
};

} // namespace kalidor
