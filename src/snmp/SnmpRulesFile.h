#pragma once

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

constexpr int SnmpTableRows = 512;

// Data-array positions an SNMP rule may name.
constexpr int SnmpPositions = 2000;

// Room the device gives the texts of all rules (community names, users, pass phrases, OIDs): the
// zero byte every missing text points at, then each distinct text with its zero byte. The rules
// dialog counts against it and the compiler lays the SNMP section out around it.
constexpr int SnmpTextRoom = 47104;

// SNMP_Manager.xml: root `SNMP_Agent_Access`, one `row` per rule with 22 attributes, then the
// comment "SW_VERSION = 1.103".
const RuleFileLayout& snmpRulesLayout();

} // namespace kalidor
