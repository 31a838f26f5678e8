#pragma once

#include <QString>

namespace kalidor {

// Joins a folder and a name with the platform's separator. A folder that already ends with a
// separator (a drive's root) gets no second one.
QString joinPath(const QString& folder, const QString& name);

} // namespace kalidor
