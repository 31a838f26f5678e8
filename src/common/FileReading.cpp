#include "common/FileReading.h"

#include "common/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalidor {

namespace {

QString cannotRead(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read %1: %2").arg(shownPath(path), reason);
}

QString tooLarge(qint64 size, qint64 maxSize)
{
    return QStringLiteral("it has %1 bytes, more than the %2 a file of this kind may have").arg(size).arg(maxSize);
}

#ifdef Q_OS_UNIX
// Why `path` could not be opened: nothing there at all (nullopt), or the reason.
std::optional<QString> whyNotOpened(const QByteArray& native, int error)
{
    if (error != ENOENT)
        return systemReason(error);
    struct stat link {};
    // No such file, and no link of that name pointing nowhere: the file is simply not there yet.
    if (::lstat(native.constData(), &link) != 0 && errno == ENOENT)
        return std::nullopt;
    return QStringLiteral("it is a link to a file that does not exist");
}

QString notRegular(mode_t mode)
{
    return S_ISDIR(mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};
#endif

} // namespace

Result<FilePresence> probeFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat target {};
    if (::stat(native.constData(), &target) != 0) {
        const std::optional<QString> reason = whyNotOpened(native, errno);
        if (!reason)
            return Result<FilePresence>::success(FilePresence::Missing);
        return Result<FilePresence>::failure(cannotRead(path, *reason));
    }
    if (!S_ISREG(target.st_mode))
        return Result<FilePresence>::failure(cannotRead(path, notRegular(target.st_mode)));
    return Result<FilePresence>::success(FilePresence::Present);
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Result<FilePresence>::success(FilePresence::Missing);
    if (!info.isFile())
        return Result<FilePresence>::failure(cannotRead(path, QStringLiteral("it is not a regular file")));
    return Result<FilePresence>::success(FilePresence::Present);
#endif
}

Result<std::optional<QByteArray>> readOptionalRegularFile(const QString& path, qint64 maxSize, FileLinks links)
{
    using Optional = Result<std::optional<QByteArray>>;
    const auto failure = [&](const QString& reason) { return Optional::failure(cannotRead(path, reason)); };
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO returns at once; no terminal becomes ours.
    const int noFollow = links == FileLinks::Refuse ? O_NOFOLLOW : 0;
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (file.get() < 0) {
        const int error = errno;
        struct stat link {};
        if (noFollow && error == ELOOP && ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return failure(QStringLiteral("it is a symbolic link"));
        const std::optional<QString> reason = whyNotOpened(native, error);
        return reason ? failure(*reason) : Optional::success(std::nullopt);
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return failure(systemReason(errno));
    if (!S_ISREG(opened.st_mode))
        return failure(notRegular(opened.st_mode));
    if (opened.st_size > maxSize)
        return failure(tooLarge(opened.st_size, maxSize));
    // Never more than the bound, even if the file grows while it is read.
    QByteArray bytes(qsizetype(opened.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxSize)
                return failure(QStringLiteral("it grew beyond %1 bytes while it was read").arg(maxSize));
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(maxSize) + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(systemReason(errno));
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxSize)
        return failure(QStringLiteral("it grew beyond %1 bytes while it was read").arg(maxSize));
    bytes.truncate(filled);
    return Optional::success(std::move(bytes));
#else
    if (links == FileLinks::Refuse && QFileInfo(path).isSymLink())
        return failure(QStringLiteral("it is a symbolic link"));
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
        return failure(QStringLiteral("it grew beyond %1 bytes while it was read").arg(maxSize));
    return Optional::success(std::move(bytes));
#endif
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
