#pragma once

#include "common/Result.h"
#include "datamap/DataArrayMap.h"
#include "project/ProjectFiles.h"

#include <QDateTime>

#include <array>

namespace kalidor {

// The project's three rule files as last read, so the map can be built again reading only the
// files saved since: a rules dialog saves one file, and the window must open at once after it.
class DataArraySource {
public:
    // The map of the project's files as they are now. Files whose path, size and modification
    // time are those of the last read are not read again; a file that cannot be read or parsed
    // gives an error naming it, and is read again next time.
    Result<DataArrayMap> read(const ProjectFiles& files);
    // Whether a read now would read a file again.
    bool changedSince(const ProjectFiles& files) const;

private:
    struct Stamp {
        QString path;
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct TableFile {
        Stamp stamp;
        bool read = false;
        QList<RuleRow> rows;
    };
    static Stamp stampOf(const QString& path);

    std::array<TableFile, 3> m_tables; // SNMP rules, received frames, sent frames
};

} // namespace kalidor
