#pragma once

// The pieces of saving each system does its own way. A platform file implements saveFile() and
// checkWritableTarget() of FileSaving.h and renameNoReplace() below: PosixFileSaving.cpp on
// POSIX systems, PortableFileSaving.cpp (Qt alone) elsewhere; a Windows build needs
// WindowsFileSaving.cpp. FileSaving.cpp holds what is the same everywhere.
#include "common/Result.h"

#include <QString>

namespace kalidor {

// "Cannot write <path>: <reason>".
Status cannotWrite(const QString& path, const QString& reason);

// Why a folder that is a symbolic link is refused.
QString notAProjectFolder();

// Whether anything, a dangling link included, stands at `path`.
bool somethingAt(const QString& path);

// Renames `from` to `to` only when nothing stands at `to`: never over another file. On failure
// errno tells why.
bool renameNoReplace(const QString& from, const QString& to);

} // namespace kalidor
