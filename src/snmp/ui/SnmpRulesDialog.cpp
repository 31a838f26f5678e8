#include "snmp/ui/SnmpRulesDialog.h"

#include "snmp/SnmpRulesTable.h"

namespace kalidor {

SnmpRulesDialog::SnmpRulesDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(snmpRulesTable(), state, messageBoxes, parent)
{}

} // namespace kalidor
