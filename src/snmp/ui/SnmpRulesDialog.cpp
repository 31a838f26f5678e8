#include "snmp/ui/SnmpRulesDialog.h"

#include "snmp/SnmpRulesTable.h"

namespace kalidor {

TFSNMPManagerAccess::TFSNMPManagerAccess(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : RuleTableDialog(snmpRulesTable(), state, messageBoxes, parent)
{}

} // namespace kalidor
