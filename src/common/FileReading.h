#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kalidor {

// The largest project, settings or language file the program reads: a full rules file is about
// 200 KB, so this leaves a wide margin while keeping a hostile file from filling the memory.
constexpr qint64 MaxTextFileSize = 32 * 1024 * 1024;

// Whether a file the program may or may not have written yet is there.
enum class FilePresence { Missing, Present };

// Whether a symbolic link at the path is followed to its file, or refused (files taken from
// folders the user fills for the program to copy, such as MIB files).
enum class FileLinks { Follow, Refuse };

// Only "no such file" makes a file missing. A dangling link, a loop of links, a folder that cannot
// be searched, or anything but a regular file (a folder, a FIFO, a device) is an error naming the
// file, so that nothing is taken for absent and overwritten.
Result<FilePresence> probeFile(const QString& path);

// Reads a regular file of at most `maxSize` bytes that may not exist yet: nullopt when nothing is
// at `path`. The file is opened first (without blocking, so a FIFO cannot hold the program) and
// the opened file is then checked: a regular file, not larger than `maxSize`. What is checked is
// what is read, even when the path is swapped between the two.
Result<std::optional<QByteArray>> readOptionalRegularFile(const QString& path, qint64 maxSize = MaxTextFileSize,
                                                          FileLinks links = FileLinks::Follow);

// The same for a file that must be there: a missing file is an error naming it.
Result<QByteArray> readRegularFile(const QString& path, qint64 maxSize = MaxTextFileSize,
                                   FileLinks links = FileLinks::Follow);

} // namespace kalidor
