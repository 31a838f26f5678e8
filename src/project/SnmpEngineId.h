#pragma once

#include <QByteArray>
#include <QString>

namespace kalidor {

// The SNMP engine ID Kalidor sends its version-3 traps from. A receiver keys its users by the
// sender's engine ID (createUser -e), so the ID is made once and then kept.

// A new engine ID in the RFC 3411 form of net-snmp's random IDs: 80 00 1F 88 80, then 8 random bytes.
QByteArray newSnmpEngineId();

// Whether `id` can be an engine ID (5 to 32 bytes, RFC 3411).
bool isSnmpEngineId(const QByteArray& id);

// "0x80001F8880..." as receivers' configuration takes it.
QString engineIdText(const QByteArray& id);

} // namespace kalidor
