// Reading that is the same on every system; what differs is in PlatformFileReading.h.
#include "common/FileReading.h"

#include "common/ErrorWording.h"
#include "common/FileErrors.h"
#include "common/PlatformFileReading.h"

namespace kalidor {

QString cannotRead(const QString& path, const QString& reason)
{
    // The path is shown with the system's separators and filled into %1; the reason goes into %2.
    return errorText(ErrorText::CannotRead).arg(shownPath(path), reason);
}

QString tooLarge(qint64 size, qint64 maxSize)
{
    return errorText(ErrorText::TooLarge).arg(size).arg(maxSize);
}

Result<QByteArray> readRegularFile(const QString& path, qint64 maxSize, FileLinks links)
{
    // An empty optional means nothing is at the path. A failure is passed on unchanged.
    Result<std::optional<QByteArray>> read = readOptionalRegularFile(path, maxSize, links);
    if (!read)
        return Result<QByteArray>::failure(read.error());
    if (!read.value())
        return Result<QByteArray>::failure(cannotRead(path, errorText(ErrorText::NoSuchFile)));
    return Result<QByteArray>::success(std::move(*read.value()));
}

} // namespace kalidor
