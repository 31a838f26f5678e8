#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace kalidor {

// The largest project, settings or language file the program reads: a full rules file is about
// 200 KB, so this leaves a wide margin while keeping a hostile file from filling the memory.
constexpr qint64 MaxTextFileSize = 32 * 1024 * 1024;

// Whether a file the program may or may not have written yet is there.
enum class FilePresence { Missing, Present };

// Only "no such file" makes a file missing. A dangling link, a loop of links, a folder that cannot
// be searched, or anything but a regular file (a folder, a FIFO, a device) is an error naming the
// file, so that nothing is taken for absent and overwritten.
Result<FilePresence> probeFile(const QString& path);

// Reads a regular file of at most `maxSize` bytes. The size is checked before anything is read, and
// a FIFO or device is refused without opening it, so nothing blocks or fills the memory.
Result<QByteArray> readRegularFile(const QString& path, qint64 maxSize = MaxTextFileSize);

} // namespace kalidor
