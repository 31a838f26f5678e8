// Reading that is the same on every system; what differs is in PlatformFileReading.h.
#include "common/FileReading.h"

#include "common/FileErrors.h"
#include "common/PlatformFileReading.h"

namespace kalidor {

QString cannotRead(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read %1: %2").arg(shownPath(path), reason);
}

QString tooLarge(qint64 size, qint64 maxSize)
{
    return QStringLiteral("it has %1 bytes, more than the %2 a file of this kind may have").arg(size).arg(maxSize);
}

Result<QByteArray> readRegularFile(const QString& path, qint64 maxSize, FileLinks links)
{
    Result<std::optional<QByteArray>> read = readOptionalRegularFile(path, maxSize, links);
    if (!read)
        return Result<QByteArray>::failure(read.error());
    if (!read.value())
        return Result<QByteArray>::failure(cannotRead(path, QStringLiteral("no such file")));
    return Result<QByteArray>::success(std::move(*read.value()));
}

} // namespace kalidor
