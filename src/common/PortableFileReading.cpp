// Reading through Qt alone, for systems without the POSIX calls: the file is judged by its path
// before it is opened, so a FIFO or a link put there meanwhile is not kept out.
// Windows counterpart: WindowsFileReading.cpp (to be written); until then a Windows build uses this.
#include "common/ErrorWording.h"
#include "common/FileReading.h"
#include "common/PlatformFileReading.h"

#include <QFile>
#include <QFileInfo>

namespace kalidor {

Result<FilePresence> probeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Result<FilePresence>::success(FilePresence::Missing);
    if (!info.isFile())
        return Result<FilePresence>::failure(cannotRead(path, errorText(ErrorText::NotRegularFile)));
    return Result<FilePresence>::success(FilePresence::Present);
}

Result<std::optional<QByteArray>> readOptionalRegularFile(const QString& path, qint64 maxSize, FileLinks links)
{
    using Optional = Result<std::optional<QByteArray>>;
    const auto failure = [&](const QString& reason) { return Optional::failure(cannotRead(path, reason)); };
    if (links == FileLinks::Refuse && QFileInfo(path).isSymLink())
        return failure(errorText(ErrorText::IsSymbolicLink));
    const Result<FilePresence> presence = probeFile(path);
    if (!presence)
        return Optional::failure(presence.error());
    if (presence.value() == FilePresence::Missing)
        return Optional::success(std::nullopt);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    if (file.size() > maxSize)
        return failure(tooLarge(file.size(), maxSize));
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (bytes.size() > maxSize)
        return failure(errorText(ErrorText::GrewBeyond).arg(maxSize));
    return Optional::success(std::move(bytes));
}

} // namespace kalidor
