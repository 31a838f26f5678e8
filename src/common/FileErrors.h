#pragma once

#include <QDir>
#include <QString>

#include <cstring>

namespace kalidor {

// How file errors name their file and the system's reason, for reading and saving alike.

// A path as the user's system writes it.
inline QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The system's own words for an error number ("No space left on device").
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace kalidor
