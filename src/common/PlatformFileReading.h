#pragma once

// The pieces of reading each system does its own way. A platform file implements probeFile() and
// readOptionalRegularFile() of FileReading.h: PosixFileReading.cpp on POSIX systems,
// PortableFileReading.cpp (Qt alone) elsewhere; a Windows build needs WindowsFileReading.cpp.
// FileReading.cpp holds what is the same everywhere.
#include <QString>

namespace kalidor {

// "Cannot read <path>: <reason>".
QString cannotRead(const QString& path, const QString& reason);

// Why a file of `size` bytes is refused where `maxSize` is the bound.
QString tooLarge(qint64 size, qint64 maxSize);

} // namespace kalidor
