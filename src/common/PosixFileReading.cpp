// Reading on POSIX systems: the file opened first, without blocking (a FIFO cannot hold the
// program) and, when asked, without following a link, then judged by what was opened.
// Windows counterpart: WindowsFileReading.cpp (to be written: CreateFileW with
// FILE_FLAG_OPEN_REPARSE_POINT, GetFileType); PortableFileReading.cpp stands in for it until then.
#include "common/ErrorWording.h"
#include "common/FileErrors.h"
#include "common/FileReading.h"
#include "common/PlatformFileReading.h"
#include "common/PosixDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalidor {

namespace {

// Why `path` could not be opened: nothing there at all (nullopt), or the reason.
std::optional<QString> whyNotOpened(const QByteArray& native, int error)
{
    if (error != ENOENT)
        return systemReason(error);
    struct stat link {};
    // No such file, and no link of that name pointing nowhere: the file is simply not there yet.
    if (::lstat(native.constData(), &link) != 0 && errno == ENOENT)
        return std::nullopt;
    return errorText(ErrorText::LinkToNothing);
}

QString notRegular(mode_t mode)
{
    return S_ISDIR(mode) ? errorText(ErrorText::IsFolder) : errorText(ErrorText::NotRegularFile);
}

} // namespace

Result<FilePresence> probeFile(const QString& path)
{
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
}

Result<std::optional<QByteArray>> readOptionalRegularFile(const QString& path, qint64 maxSize, FileLinks links)
{
    using Optional = Result<std::optional<QByteArray>>;
    const auto failure = [&](const QString& reason) { return Optional::failure(cannotRead(path, reason)); };
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO returns at once; no terminal becomes ours.
    const int noFollow = links == FileLinks::Refuse ? O_NOFOLLOW : 0;
    const PosixDescriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (file.get() < 0) {
        const int error = errno;
        struct stat link {};
        if (noFollow && error == ELOOP && ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return failure(errorText(ErrorText::IsSymbolicLink));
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
                return failure(errorText(ErrorText::GrewBeyond).arg(maxSize));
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
        return failure(errorText(ErrorText::GrewBeyond).arg(maxSize));
    bytes.truncate(filled);
    return Optional::success(std::move(bytes));
}

} // namespace kalidor
