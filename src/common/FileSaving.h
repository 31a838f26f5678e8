#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// Replaces the file at `path` with `bytes`. Only a regular file, or nothing, may stand at `path`:
// a symbolic link, a folder, a FIFO or a device is refused with an error naming the path, and
// nothing is written, so no link can steer a save to another file. The bytes go to a new file
// beside it, which is renamed over the old one only once everything was written and flushed, so a
// failed or interrupted save leaves the old file as it was. A failure gives the system's reason.
Status saveFile(const QString& path, const QByteArray& bytes);

// Whether `path` may be replaced by saveFile: nothing there, or a regular file that is no link.
Status checkWritableTarget(const QString& path);

// Makes sure `path` is a real folder (created when missing), not a link to one: files written
// into it then stay where the user sees them.
Status ensureRealFolder(const QString& path);

// Moves a file the program could not read out of the way, beside it under a new name
// ("SNMP_Manager.xml.unreadable-20261213-101500"), so that what it held is not lost when a new
// file is written in its place. Gives the new path; nothing at `path` gives an empty text.
Result<QString> keepAside(const QString& path);

} // namespace kalidor
