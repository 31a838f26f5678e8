#pragma once

#include "device/DeviceLimits.h"
#include "device/ImageLayout.h"
#include "tables/RuleFile.h"

namespace kalidor {

// Columns of the SNMP rules table; each is also the attribute of the same position in
// SNMP_Manager.xml.
namespace SnmpColumn {
enum : int {
    Enable = 1,
    IP_Address,
    Version,
    Community_String,
    OID,
    Type,
    Mode,
    On_Change,
    On_Command,
    On_Timer,
    Time,
    Position,
    Number_Bytes,
    ConvertFrom,
    Cancel,
    User,
    Auth_Pass,
    Priv_Pass,
    Security_Level,
    Auth_Mode,
    Priv_Mode,
    Mnemonic,
};
constexpr int Count = Mnemonic;
} // namespace SnmpColumn

constexpr int SnmpTableRows = DeviceLimits::SnmpRules;

// Data-array positions an SNMP rule may name.
constexpr int SnmpPositions = DeviceLimits::DataArrayPositions;

// SNMP_Manager.xml: root `SNMP_Agent_Access`, one `row` per rule with 22 attributes, then the
// comment "SW_VERSION = 1.103"; with each column's header, hint and editor in the rules table.
const RuleFileLayout& snmpRulesLayout();

} // namespace kalidor
