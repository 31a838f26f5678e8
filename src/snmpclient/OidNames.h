#pragma once

#include <QString>

#include <optional>

namespace kalidor {

// Names of OIDs from MIB files, both ways.
class OidNames {
public:
    virtual ~OidNames() = default;
    // "IF-MIB::ifInOctets.1" for "1.3.6.1.2.1.2.2.1.10.1"; empty when no MIB names it.
    virtual QString nameOf(const QString& numericOid) = 0;
    // The numeric form of a name ("IF-MIB::ifInOctets.1", "ifInOctets.1"); nullopt when no loaded
    // MIB knows it.
    virtual std::optional<QString> numericOf(const QString& name) = 0;
};

} // namespace kalidor
