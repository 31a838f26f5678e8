#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// Replaces the file at `path` with `bytes`. The bytes go to a temporary file beside it, which is
// renamed over the old file only once everything was written, so a failed or interrupted save
// leaves the old file as it was. A failure names the file and gives the system's reason.
Status saveFile(const QString& path, const QByteArray& bytes);

} // namespace kalidor
