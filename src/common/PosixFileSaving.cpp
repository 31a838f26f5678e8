// Saving on POSIX systems: the folder opened once, a new file created beside the target with
// O_EXCL and O_NOFOLLOW, written, fsync'ed and renamed over the target with renameat(), the
// folder synced, temporaries of killed saves removed.
// Windows counterpart: WindowsFileSaving.cpp (to be written: CreateFileW with FILE_FLAG_OPEN_REPARSE_POINT,
// FlushFileBuffers, ReplaceFileW or MoveFileExW with MOVEFILE_WRITE_THROUGH); PortableFileSaving.cpp
// stands in for it until then.
#include "common/ErrorWording.h"
#include "common/FileErrors.h"
#include "common/FileSaving.h"
#include "common/PlatformFileSaving.h"
#include "common/PosixDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalidor {

namespace {

// The folder a file is saved into, opened once: the temporary file is created, and renamed, in
// this very folder, whatever its path names meanwhile. `listable` is false when the folder could
// only be opened as a path (searchable but not readable): then it is neither synced nor listed.
struct OpenedFolder {
    PosixDescriptor fd;
    bool listable = true;
};

Status openFolder(OpenedFolder& folder, const QString& folderPath, SaveFolder rule, const QString& path)
{
    const QByteArray native = QFile::encodeName(folderPath);
    const int noLink = rule == SaveFolder::RealFolder ? O_NOFOLLOW : 0;
    folder.fd.reset(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | noLink));
#ifdef O_PATH
    if (folder.fd.get() < 0 && errno == EACCES) {
        folder.fd.reset(::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | noLink));
        folder.listable = false;
    }
#endif
    if (folder.fd.get() >= 0)
        return Status::success();
    const int error = errno;
    struct stat named {};
    // O_NOFOLLOW with O_DIRECTORY refuses a link as ELOOP or ENOTDIR, depending on the system.
    if (rule == SaveFolder::RealFolder && ::lstat(native.constData(), &named) == 0 && S_ISLNK(named.st_mode))
        return cannotWrite(folderPath, notAProjectFolder());
    if (error == ENOTDIR)
        return cannotWrite(folderPath, errorText(ErrorText::NotAFolder));
    return cannotWrite(path, systemReason(error));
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

// What stands at `name` in `folder`, without following a final link: nothing (ok, mode 0) or a
// regular file (ok, its mode); anything else is refused.
Result<mode_t> targetMode(int folder, const QByteArray& name, const QString& path)
{
    struct stat target {};
    if (::fstatat(folder, name.constData(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return Result<mode_t>::success(0);
        return Result<mode_t>::failure(cannotWrite(path, systemReason(errno)).error());
    }
    if (S_ISLNK(target.st_mode))
        return Result<mode_t>::failure(cannotWrite(path, errorText(ErrorText::SymbolicLinkNotReplaced)).error());
    if (!S_ISREG(target.st_mode))
        return Result<mode_t>::failure(cannotWrite(path, S_ISDIR(target.st_mode) ? errorText(ErrorText::IsFolder)
                                                                                 : errorText(ErrorText::NotRegularFile))
                                           .error());
    return Result<mode_t>::success(target.st_mode & 07777);
}

// The temporary files of a save are named ".<target>.<process id>-<8 hex digits>.tmp": the process
// id tells a later save whether the writer is still running.
QByteArray temporaryName(const QByteArray& target)
{
    return '.' + target + '.' + QByteArray::number(qint64(::getpid())) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') + ".tmp";
}

// The process id in `entry` when it is exactly a temporary name of `target`, or 0.
pid_t temporaryWriter(const QByteArray& entry, const QByteArray& target)
{
    const QByteArray prefix = '.' + target + '.';
    const QByteArray suffix = QByteArrayLiteral(".tmp");
    if (!entry.startsWith(prefix) || !entry.endsWith(suffix))
        return 0;
    const QByteArray middle = entry.sliced(prefix.size(), entry.size() - prefix.size() - suffix.size());
    const qsizetype dash = middle.indexOf('-');
    if (dash < 1 || dash > 10 || middle.size() - dash - 1 != 8)
        return 0;
    const QByteArray pid = middle.first(dash);
    const QByteArray random = middle.sliced(dash + 1);
    const auto digits = [](const QByteArray& text, const char* allowed) {
        return std::all_of(text.cbegin(), text.cend(), [&](char c) { return std::strchr(allowed, c) && c != 0; });
    };
    if (!digits(pid, "0123456789") || pid.startsWith('0') || !digits(random, "0123456789abcdef"))
        return 0;
    bool ok = false;
    const qint64 value = pid.toLongLong(&ok);
    return ok && value > 0 && value <= std::numeric_limits<pid_t>::max() ? pid_t(value) : 0;
}

// Removes what saves of `target` that were killed midway left in `folder`: only regular files of
// exactly the temporary naming for this target, only when their writer is gone (no such process,
// and no one holds the lock a writer keeps). Anything else stays.
void removeStaleTemporaries(int folder, const QByteArray& target)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    QList<QByteArray> stale;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        const pid_t writer = temporaryWriter(name, target);
        if (writer == 0 || writer == ::getpid())
            continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH) // running, or someone else's running process
            continue;
        stale.append(name);
    }
    ::closedir(entries);
    for (const QByteArray& name : stale) {
        const PosixDescriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        // A writer holds its lock until its file is complete; one from another process space
        // is told apart by it.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlinkat(folder, name.constData(), 0);
    }
}

} // namespace

Status checkWritableTarget(const QString& path)
{
    return targetMode(AT_FDCWD, QFile::encodeName(path), path).status();
}

Status saveFile(const QString& path, const QByteArray& bytes, SaveFolder rule)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return cannotWrite(path, errorText(ErrorText::IsFolder));
    OpenedFolder folder;
    if (const Status opened = openFolder(folder, info.absolutePath(), rule, path); !opened)
        return opened;
    const Result<mode_t> mode = targetMode(folder.fd.get(), name, path);
    if (!mode)
        return mode.status();
    // A new name beside the target, created here and now: O_EXCL and O_NOFOLLOW, so nothing that
    // stood there before (a planted link) is written through.
    QByteArray temporary;
    PosixDescriptor file;
    for (int attempt = 0; attempt < 16 && file.get() < 0; ++attempt) {
        temporary = temporaryName(name);
        // New files get the usual permissions (the umask applies); a replaced file keeps its own.
        file.reset(::openat(folder.fd.get(), temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0 && errno != EEXIST)
            break;
    }
    if (file.get() < 0)
        return cannotWrite(path, systemReason(errno));
    // The lock tells a later save that this file is being written, even from another process space.
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    const auto abandon = [&](int error) {
        file.reset();
        ::unlinkat(folder.fd.get(), temporary.constData(), 0);
        return cannotWrite(path, systemReason(error));
    };
    if (mode.value() != 0 && ::fchmod(file.get(), mode.value()) != 0)
        return abandon(errno);
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        return abandon(errno);
    if (!file.close())
        return abandon(errno);
    // renameat() replaces the entry itself and never follows a link that appeared meanwhile.
    if (::renameat(folder.fd.get(), temporary.constData(), folder.fd.get(), name.constData()) != 0)
        return abandon(errno);
    if (folder.listable) {
        // The folder's entry must reach the disk too, or a power cut could bring back the old file.
        ::fsync(folder.fd.get());
        removeStaleTemporaries(folder.fd.get(), name);
    }
    return Status::success();
}

bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) // a file system without it falls back to the check below
        return false;
#endif
    if (somethingAt(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
}

} // namespace kalidor
