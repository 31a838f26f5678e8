#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kalidor {

// What the folder of a saved file may be.
enum class SaveFolder {
    AsNamed,    // whatever the path names, a link to a folder included (a project kept on another disk)
    RealFolder, // a folder that is no link itself (the project's bin): a link in its place is refused
};

// Replaces the file at `path` with `bytes`. Only a regular file, or nothing, may stand at `path`:
// a symbolic link, a folder, a FIFO or a device is refused with an error naming the path, and
// nothing is written, so no link can steer a save to another file. The folder is opened once and
// everything happens in the opened folder, so it cannot be swapped for another one midway. The
// bytes go to a new file beside the target, which is renamed over the old one only once
// everything was written and flushed, so a failed or interrupted save leaves the old file as it
// was; temporary files that an earlier, killed save of the same file left behind are removed. A
// failure gives the system's reason.
Status saveFile(const QString& path, const QByteArray& bytes, SaveFolder folder = SaveFolder::AsNamed);

// saveFile for a file the program reads back (a project file, the settings, the updater's job):
// bytes beyond the largest such file the program reads are refused, and nothing is written, so
// that no save leaves a file that nothing can open again.
Status saveReadableFile(const QString& path, const QByteArray& bytes);

// Whether `path` may be replaced by saveFile: nothing there, or a regular file that is no link.
Status checkWritableTarget(const QString& path);

// Makes sure `path` is a real folder (created when missing), not a link to one: files written
// into it then stay where the user sees them.
Status ensureRealFolder(const QString& path);

// Moves a file the program could not read out of the way, beside it under a new name
// ("SNMP_Manager.xml.unreadable-20261213-101500"), so that what it held is not lost when a new
// file is written in its place. Gives the new path; nothing at `path` gives an empty text.
Result<QString> keepAside(const QString& path);

// What replaceUnreadableFile did with the file it replaced.
struct UnreadableReplacement {
    Status status = Status::success(); // the outcome: moving the old file aside, then writing the new one
    QString keptAs;                    // where the old file is now (empty: there was none, or it is back in place)
    bool putBack = false;              // the write failed and the old file stands at its path again
};

// Writes a new file in place of one the program could not read, without losing the old one: it
// is moved aside first (to `keptAs` when an earlier keepAside named that place, else as keepAside
// does), then `write` runs. When the write fails, the old file is put back where it was, so the
// project still holds it (and still shows why it cannot be read); only when that fails too does
// it stay aside, and `keptAs` names it.
UnreadableReplacement replaceUnreadableFile(const QString& path, const std::function<Status()>& write,
                                            const QString& keptAs = QString());

} // namespace kalidor
