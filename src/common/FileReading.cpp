#include "common/FileReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#endif

namespace kalidor {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Result<FilePresence> unreadable(const QString& path, const QString& reason)
{
    return Result<FilePresence>::failure(QStringLiteral("Cannot read %1: %2").arg(shown(path), reason));
}

} // namespace

Result<FilePresence> probeFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat target {};
    if (::stat(native.constData(), &target) != 0) {
        const int error = errno;
        struct stat link {};
        // No such file, and no link of that name pointing nowhere: the file is simply not there yet.
        if (error == ENOENT && ::lstat(native.constData(), &link) != 0 && errno == ENOENT)
            return Result<FilePresence>::success(FilePresence::Missing);
        if (error == ENOENT)
            return unreadable(path, QStringLiteral("it is a link to a file that does not exist"));
        return unreadable(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!S_ISREG(target.st_mode))
        return unreadable(path, S_ISDIR(target.st_mode) ? QStringLiteral("it is a folder")
                                                        : QStringLiteral("it is not a regular file"));
    return Result<FilePresence>::success(FilePresence::Present);
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Result<FilePresence>::success(FilePresence::Missing);
    if (!info.isFile())
        return unreadable(path, QStringLiteral("it is not a regular file"));
    return Result<FilePresence>::success(FilePresence::Present);
#endif
}

Result<QByteArray> readRegularFile(const QString& path, qint64 maxSize)
{
    const Result<FilePresence> presence = probeFile(path);
    if (!presence)
        return Result<QByteArray>::failure(presence.error());
    const auto failure = [&](const QString& reason) {
        return Result<QByteArray>::failure(QStringLiteral("Cannot read %1: %2").arg(shown(path), reason));
    };
    if (presence.value() == FilePresence::Missing)
        return failure(QStringLiteral("no such file"));
    const qint64 size = QFileInfo(path).size();
    if (size > maxSize)
        return failure(
            QStringLiteral("it has %1 bytes, more than the %2 a file of this kind may have").arg(size).arg(maxSize));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    // Never more than the bound, even if the file grew since it was measured.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (bytes.size() > maxSize)
        return failure(QStringLiteral("it grew beyond %1 bytes while it was read").arg(maxSize));
    return Result<QByteArray>::success(std::move(bytes));
}

} // namespace kalidor
