#pragma once

#include "snmpclient/OidNames.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace kalidor {

// OID names from the MIB files of some folders, read with net-snmp's parser. Modules a MIB file
// imports are looked for in those folders first, then in net-snmp's own MIB folders. net-snmp
// keeps one MIB tree per process, so there is one instance, used on the GUI thread (or the
// command line's only one).
class NetSnmpMibs : public OidNames {
public:
    static NetSnmpMibs& instance();

    // Reads the MIB files of `folders` when they differ from what was read last (other folders,
    // files added, removed or changed). Gives the problems the parser reported, one per line.
    QStringList load(const QStringList& folders);

    QString nameOf(const QString& numericOid) override;
    std::optional<QString> numericOf(const QString& name) override;

private:
    NetSnmpMibs();

    struct Stamp {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    static QList<Stamp> stampsOf(const QStringList& folders);

    QStringList m_folders;
    QList<Stamp> m_stamps;
    bool m_loaded = false;
};

} // namespace kalidor
