#pragma once

#include "common/ValidationFailure.h"
#include "lang/TextTable.h"
#include "params/CommParamsFile.h"

#include <optional>

namespace kalidor {

// Object names of the communication dialog's address fields, in the order they are checked.
namespace CommField {
inline const std::array<QString, 4> Address{QStringLiteral("E_IP1_SNMP_Manager"), QStringLiteral("E_IP2_SNMP_Manager"),
                                            QStringLiteral("E_IP3_SNMP_Manager"), QStringLiteral("E_IP4_SNMP_Manager")};
inline const std::array<QString, 4> Mask{QStringLiteral("E_SM1_SNMP_Manager"), QStringLiteral("E_SM2_SNMP_Manager"),
                                         QStringLiteral("E_SM3_SNMP_Manager"), QStringLiteral("E_SM4_SNMP_Manager")};
inline const std::array<QString, 4> Gateway{
    QStringLiteral("E_GAT1_SNMP_Manager"), QStringLiteral("E_GAT2_SNMP_Manager"), QStringLiteral("E_GAT3_SNMP_Manager"),
    QStringLiteral("E_GAT4_SNMP_Manager")};
} // namespace CommField

// Checks the communication parameters as the dialog does on OK: every address and mask byte, and
// the gateway bytes while the gateway is on, must read as an integer 0..255. The station name and
// the bit rate are not checked. Returns the first failure (with the field's object name) or nullopt.
std::optional<ValidationFailure> validateCommParams(const CommParams& params, const TextTable& texts);

} // namespace kalidor
