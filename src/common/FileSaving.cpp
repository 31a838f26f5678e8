#include "common/FileSaving.h"

#include "common/FileErrors.h"
#include "common/FileReading.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalidor {

namespace {

Status cannotWrite(const QString& path, const QString& reason)
{
    return Status::failure(QStringLiteral("Cannot write %1: %2").arg(shownPath(path), reason));
}

const QString NoProjectFolder = QStringLiteral("it is a symbolic link, not a folder of the project");

#ifdef Q_OS_UNIX
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, telling whether the system took it (a network file system reports late write
    // errors here).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The folder a file is saved into, opened once: the temporary file is created, and renamed, in
// this very folder, whatever its path names meanwhile. `listable` is false when the folder could
// only be opened as a path (searchable but not readable): then it is neither synced nor listed.
struct OpenedFolder {
    Descriptor fd;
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
        return cannotWrite(folderPath, NoProjectFolder);
    if (error == ENOTDIR)
        return cannotWrite(folderPath, QStringLiteral("it is not a folder"));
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
        return Result<mode_t>::failure(
            cannotWrite(path, QStringLiteral("it is a symbolic link; only a regular file is replaced")).error());
    if (!S_ISREG(target.st_mode))
        return Result<mode_t>::failure(cannotWrite(path, S_ISDIR(target.st_mode)
                                                             ? QStringLiteral("it is a folder")
                                                             : QStringLiteral("it is not a regular file"))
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
        const Descriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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
#endif

} // namespace

Status checkWritableTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    return targetMode(AT_FDCWD, QFile::encodeName(path), path).status();
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return cannotWrite(path, QStringLiteral("it is a symbolic link; only a regular file is replaced"));
    if (info.exists() && !info.isFile())
        return cannotWrite(path, QStringLiteral("it is not a regular file"));
    return Status::success();
#endif
}

Status saveFile(const QString& path, const QByteArray& bytes, SaveFolder rule)
{
    const QFileInfo info(path);
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return cannotWrite(path, QStringLiteral("it is a folder"));
    OpenedFolder folder;
    if (const Status opened = openFolder(folder, info.absolutePath(), rule, path); !opened)
        return opened;
    const Result<mode_t> mode = targetMode(folder.fd.get(), name, path);
    if (!mode)
        return mode.status();
    // A new name beside the target, created here and now: O_EXCL and O_NOFOLLOW, so nothing that
    // stood there before (a planted link) is written through.
    QByteArray temporary;
    Descriptor file;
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
#else
    if (rule == SaveFolder::RealFolder && QFileInfo(info.absolutePath()).isSymLink())
        return cannotWrite(info.absolutePath(), NoProjectFolder);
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

Status saveReadableFile(const QString& path, const QByteArray& bytes)
{
    if (bytes.size() > MaxTextFileSize) {
        return cannotWrite(path, QStringLiteral("it would have %1 bytes, more than the %2 the program reads back")
                                     .arg(bytes.size())
                                     .arg(MaxTextFileSize));
    }
    return saveFile(path, bytes);
}

Status ensureRealFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return cannotWrite(path, NoProjectFolder);
    if (info.exists())
        return info.isDir() ? Status::success() : cannotWrite(path, QStringLiteral("it is not a folder"));
    if (!QDir().mkdir(path))
        return cannotWrite(path, QStringLiteral("the folder cannot be created"));
    return Status::success();
}

namespace {

bool somethingAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Renames `from` to `to` only when nothing stands at `to`: never over another file.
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

} // namespace

Result<QString> keepAside(const QString& path)
{
    if (!somethingAt(path))
        return Result<QString>::success(QString());
    const QString stem = path + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString keptAs = stem;
    for (int n = 2; somethingAt(keptAs); ++n)
        keptAs = stem + QStringLiteral("-%1").arg(n);
    // The rename moves the entry itself: a link stays a link, a folder a folder.
    if (!renameNoReplace(path, keptAs)) {
        return Result<QString>::failure(QStringLiteral("Cannot move %1 aside to %2: %3")
                                            .arg(shownPath(path), shownPath(keptAs), systemReason(errno)));
    }
    return Result<QString>::success(keptAs);
}

UnreadableReplacement replaceUnreadableFile(const QString& path, const std::function<Status()>& write,
                                            const QString& keptAs)
{
    UnreadableReplacement replaced;
    if (keptAs.isEmpty()) {
        const Result<QString> kept = keepAside(path);
        if (!kept)
            return {kept.status(), QString(), false};
        replaced.keptAs = kept.value();
    } else {
        // Kept there before, and put back since: it goes to the same place again.
        if (somethingAt(path) && !renameNoReplace(path, keptAs)) {
            return {Status::failure(QStringLiteral("Cannot move %1 aside to %2: %3")
                                        .arg(shownPath(path), shownPath(keptAs), systemReason(errno))),
                    QString(), false};
        }
        replaced.keptAs = keptAs;
    }
    replaced.status = write();
    if (replaced.status || replaced.keptAs.isEmpty())
        return replaced;
    if (renameNoReplace(replaced.keptAs, path)) {
        replaced.keptAs.clear();
        replaced.putBack = true;
    }
    return replaced;
}

} // namespace kalidor
