#pragma once

#include "device/Ipv4Text.h"

#include <QStringView>

namespace kalidor {

// Converters from the texts of an SNMP rule to the codes the device uses. The rules dialog
// validates with them and the compiler encodes with them, so both read a rule alike.

// The codes follow from the items of the rule's columns (snmpRulesLayout), compared upper-cased
// and trimmed.
// Security level bits, 1 authentication and 2 privacy: "AUTH NOPRIV" 1, "AUTH PRIV" 3, a blank
// text -1, anything else 0.
int securityLevelCode(QStringView text);
// "MD5" 1, "SHA" 2 (the item's position + 1), anything else 0.
int authModeCode(QStringView text);
// "DES" 1, "AES" 2 (the item's position + 1), anything else 0.
int privModeCode(QStringView text);
// The item's position: "NONE" 0, "FLOAT" 1, "FLOAT * 10" 2, "FLOAT * 100" 3, anything else 0.
int conversionCode(QStringView text);

// Checks an OID text as it stands: 0 when valid, otherwise the first failed rule:
// 1 longer than 128 characters, 2 a character other than digits and ".", 3 starts with ".",
// 4 ends with ".", 5 two "." in a row, 6 a number above 65535. An empty OID gives 2: it holds
// no number at all.
int checkOid(QStringView oid);

} // namespace kalidor
