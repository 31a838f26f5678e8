// The settings file Kalidor.xml, read as at every start.
#include "project/ProgramState.h"
#include "project/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Kalidor.xml"));
    // An unreadable file is moved aside: clear out what earlier inputs left.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    ProgramState state;
    readSettingsFile(state, path);
    settingsFileContent(state);
    return 0;
}
