/*
 * Decides whether the program runs installed or portable, and from that where its data folder and
 * shipped language files are. versionReport formats that decision for --version.
 */
#include "app/ProgramFolders.h"

#include "project/ProgramVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalidor {

namespace {

bool writableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // The mode bits count too: an administrator may write anywhere, but a folder without any
    // write permission is meant to stay as installed.
    const bool anyWriteBit =
        info.permission(QFile::WriteOwner) || info.permission(QFile::WriteGroup) || info.permission(QFile::WriteOther);
    // Both tests must pass: the process must be able to write to the folder, and at least one
    // write permission bit must be set.
    return info.isWritable() && anyWriteBit;
}

} // namespace

ProgramFolders locateProgramFolders(const QString& executableFolder)
{
    ProgramFolders folders;
    folders.executableFolder = QDir::toNativeSeparators(executableFolder);
    const QDir executable(executableFolder);
    // The marker file makes the program installed even in a folder that can be written. Without
    // it, a folder that cannot be written counts as installed.
    folders.installed = executable.exists(InstalledMarker) || !writableFolder(executableFolder);
    if (!folders.installed) {
        // A portable copy keeps its data beside the executable and has no shipped language folder.
        folders.dataFolder = folders.executableFolder;
        return folders;
    }
    // <prefix>/lib/kalidor/kalidor -> <prefix>/share/kalidor/LANGUAGE
    folders.shippedLanguageFolder = QDir::toNativeSeparators(
        QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../../share/kalidor/LANGUAGE"))));
    // GenericDataLocation is the user's shared data folder (on Linux usually ~/.local/share), and
    // the Kalidor subfolder is placed inside it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.dataFolder = QDir::toNativeSeparators(QDir(data).absoluteFilePath(QStringLiteral("Kalidor")));
    return folders;
}

QString versionReport(const QString& programName, const ProgramFolders& folders)
{
    return QStringLiteral("%1 %2\nData folder: %3 (%4)\n")
        .arg(programName, ProgramVersion, folders.dataFolder,
             folders.installed ? QStringLiteral("installed") : QStringLiteral("portable: beside the program"));
}

} // namespace kalidor
