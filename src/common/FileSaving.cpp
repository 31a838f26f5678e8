#include "common/FileSaving.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kalidor {

namespace {

// The system's own words for the last failure ("No space left on device"), where Qt has none.
QString reasonOf(const QFileDevice& file, int error)
{
    const QString qt = file.errorString();
    if (error != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(error));
    return qt;
}

// After the rename, the folder's entry must reach the disk too, or a power cut could bring back
// the old file (or none).
void syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
#endif
}

} // namespace

Status saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto failure = [&](const QString& reason) {
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        return failure(reason);
    }
    errno = 0;
    if (!file.commit())
        return failure(reasonOf(file, errno));
    syncFolderOf(path);
    return Status::success();
}

} // namespace kalidor
