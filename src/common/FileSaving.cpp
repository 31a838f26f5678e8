// Saving that is the same on every system; what differs is in PlatformFileSaving.h.
#include "common/FileSaving.h"

#include "common/ErrorWording.h"
#include "common/FileErrors.h"
#include "common/FileReading.h"
#include "common/PlatformFileSaving.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kalidor {

Status cannotWrite(const QString& path, const QString& reason)
{
    return Status::failure(errorText(ErrorText::CannotWrite).arg(shownPath(path), reason));
}

QString notAProjectFolder()
{
    return errorText(ErrorText::NotAProjectFolder);
}

bool somethingAt(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links, so isSymLink() is needed for a dangling link to count as something.
    return info.exists() || info.isSymLink();
}

Status saveReadableFile(const QString& path, const QByteArray& bytes)
{
    // Checked before saveFile runs, so an oversized save writes nothing.
    if (bytes.size() > MaxTextFileSize) {
        return cannotWrite(path, errorText(ErrorText::WouldBeTooLarge).arg(bytes.size()).arg(MaxTextFileSize));
    }
    return saveFile(path, bytes);
}

Status ensureRealFolder(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes first because exists() and isDir() would follow a link to a real folder.
    if (info.isSymLink())
        return cannotWrite(path, notAProjectFolder());
    if (info.exists())
        return info.isDir() ? Status::success() : cannotWrite(path, errorText(ErrorText::NotAFolder));
    // mkdir creates only the last level; a missing parent makes this fail.
    if (!QDir().mkdir(path))
        return cannotWrite(path, errorText(ErrorText::FolderNotCreated));
    return Status::success();
}

Result<QString> keepAside(const QString& path)
{
    if (!somethingAt(path))
        return Result<QString>::success(QString());
    // E.g. "a.xml.unreadable-20261213-101500". The timestamp has second precision, so two moves in
    // one second collide.
    const QString stem = path + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString keptAs = stem;
    // On a collision "-2", "-3" and so on are appended until a free name is found.
    for (int n = 2; somethingAt(keptAs); ++n)
        keptAs = stem + QStringLiteral("-%1").arg(n);
    // The rename moves the entry itself: a link stays a link, a folder a folder.
    if (!renameNoReplace(path, keptAs)) {
        return Result<QString>::failure(
            errorText(ErrorText::CannotMoveAside).arg(shownPath(path), shownPath(keptAs), systemReason(errno)));
    }
    return Result<QString>::success(keptAs);
}

UnreadableReplacement replaceUnreadableFile(const QString& path, const std::function<Status()>& write,
                                            const QString& keptAs)
{
    UnreadableReplacement replaced;
    if (keptAs.isEmpty()) {
        const Result<QString> kept = keepAside(path);
        // Moving aside failed, so write never runs and the old file stays where it was.
        if (!kept)
            return {kept.status(), QString(), false};
        replaced.keptAs = kept.value();
    } else {
        // Kept there before, and put back since: it goes to the same place again.
        if (somethingAt(path) && !renameNoReplace(path, keptAs)) {
            return {
                Status::failure(
                    errorText(ErrorText::CannotMoveAside).arg(shownPath(path), shownPath(keptAs), systemReason(errno))),
                QString(), false};
        }
        replaced.keptAs = keptAs;
    }
    replaced.status = write();
    // On success, or when no old file existed, there is nothing to restore.
    if (replaced.status || replaced.keptAs.isEmpty())
        return replaced;
    // This succeeds only if nothing stands at the path. If the failed write left a file there, the
    // old one stays aside and keptAs names it.
    if (renameNoReplace(replaced.keptAs, path)) {
        replaced.keptAs.clear();
        replaced.putBack = true;
    }
    return replaced;
}

} // namespace kalidor
