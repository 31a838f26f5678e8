#include "common/FileSaving.h"

#include "common/FileErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalidor {

namespace {

Status cannotWrite(const QString& path, const QString& reason)
{
    return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shownPath(path), reason));
}

#ifdef Q_OS_UNIX
// After the rename, the folder's entry must reach the disk too, or a power cut could bring back
// the old file (or none).
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return false;
        written += done;
    }
    return true;
}

// What stands at `path`, without following a final link: nothing (ok, mode 0) or a regular file
// (ok, its mode); anything else is refused.
Result<mode_t> targetMode(const QString& path)
{
    struct stat target {};
    if (::lstat(QFile::encodeName(path).constData(), &target) != 0) {
        if (errno == ENOENT)
            return Result<mode_t>::success(0);
        return Result<mode_t>::failure(cannotWrite(path, systemReason(errno)).error());
    }
    if (S_ISLNK(target.st_mode))
        return Result<mode_t>::failure(
            cannotWrite(path, QStringLiteral("it is a symbolic link; only a regular file is replaced")).error());
    if (!S_ISREG(target.st_mode))
        return Result<mode_t>::failure(cannotWrite(path, S_ISDIR(target.st_mode)
                                                             ? QStringLiteral("it is a folder")
                                                             : QStringLiteral("it is not a regular file"))
                                           .error());
    return Result<mode_t>::success(target.st_mode & 07777);
}
#endif

} // namespace

Status checkWritableTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    return targetMode(path).status();
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return cannotWrite(path, QStringLiteral("it is a symbolic link; only a regular file is replaced"));
    if (info.exists() && !info.isFile())
        return cannotWrite(path, QStringLiteral("it is not a regular file"));
    return Status::success();
#endif
}

Status saveFile(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    const Result<mode_t> mode = targetMode(path);
    if (!mode)
        return mode.status();
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // A new name beside the target, created here and now: O_EXCL and O_NOFOLLOW, so nothing that
    // stood there before (a planted link) is written through.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + '/' +
                    QFile::encodeName(QStringLiteral(".%1.%2.tmp")
                                          .arg(info.fileName())
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // New files get the usual permissions (the umask applies); a replaced file keeps its own.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return cannotWrite(path, systemReason(errno));
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return cannotWrite(path, systemReason(error));
    };
    if (mode.value() != 0 && ::fchmod(fd, mode.value()) != 0)
        return abandon(errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return cannotWrite(path, systemReason(error));
    }
    // rename() replaces the entry itself and never follows a link that appeared meanwhile.
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return cannotWrite(path, systemReason(error));
    }
    syncFolder(folder);
    return Status::success();
#else
    if (const Status target = checkWritableTarget(path); !target)
        return target;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return cannotWrite(path, reason);
    }
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    return Status::success();
#endif
}

Status ensureRealFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return cannotWrite(path, QStringLiteral("it is a symbolic link, not a folder of the project"));
    if (info.exists())
        return info.isDir() ? Status::success() : cannotWrite(path, QStringLiteral("it is not a folder"));
    if (!QDir().mkdir(path))
        return cannotWrite(path, QStringLiteral("the folder cannot be created"));
    return Status::success();
}

Result<QString> keepAside(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Result<QString>::success(QString());
    const QString stem = path + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString keptAs = stem;
    for (int n = 2; QFileInfo(keptAs).exists() || QFileInfo(keptAs).isSymLink(); ++n)
        keptAs = stem + QStringLiteral("-%1").arg(n);
    // rename() moves the entry itself: a link stays a link, a folder a folder.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(keptAs).constData()) != 0) {
        return Result<QString>::failure(QStringLiteral("Cannot move %1 aside to %2: %3")
                                            .arg(shownPath(path), shownPath(keptAs), systemReason(errno)));
    }
    return Result<QString>::success(keptAs);
}

} // namespace kalidor
