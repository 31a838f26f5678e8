/*
 * Joins a folder and a name into a path without doubling the separator.
 */
#include "common/Paths.h"

#include <QDir>

namespace kalidor {

QString joinPath(const QString& folder, const QString& name)
{
    const QChar separator = QDir::separator();
    // '/' is also checked because Qt paths may use it on every system, e.g. "C:/".
    if (folder.endsWith(separator) || folder.endsWith(u'/'))
        return folder + name;
    return folder + separator + name;
}

} // namespace kalidor
