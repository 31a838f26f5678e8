// Saving through Qt alone, for systems without the POSIX calls: QSaveFile writes beside the
// target and renames it over, but a link or folder swapped in meanwhile is not kept out, no
// folder is synced and no temporary of a killed save is removed.
// Windows counterpart: WindowsFileSaving.cpp (to be written); until then a Windows build uses this.
#include "common/ErrorWording.h"
#include "common/FileSaving.h"
#include "common/PlatformFileSaving.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

namespace kalidor {

Status checkWritableTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return cannotWrite(path, errorText(ErrorText::SymbolicLinkNotReplaced));
    if (info.exists() && !info.isFile())
        return cannotWrite(path, errorText(ErrorText::NotRegularFile));
    return Status::success();
}

Status saveFile(const QString& path, const QByteArray& bytes, SaveFolder rule)
{
    const QFileInfo info(path);
    if (rule == SaveFolder::RealFolder && QFileInfo(info.absolutePath()).isSymLink())
        return cannotWrite(info.absolutePath(), notAProjectFolder());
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
}

bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (somethingAt(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
}

} // namespace kalidor
