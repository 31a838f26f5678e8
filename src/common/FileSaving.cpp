#include "common/FileSaving.h"

#include <QDir>
#include <QSaveFile>

namespace kalidor {

Status saveFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto failure = [&](const QString& reason) {
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return Status::success();
}

} // namespace kalidor
