/*
 * Builds the paths of a project's files from its folder: the four XML files sit side by side in
 * the folder, and the image sits inside its bin subfolder. prepareBankFile checks that bin folder
 * before handing out the same path bankFilePath gives.
 */
#include "project/ProjectFiles.h"

#include "common/FileSaving.h"
#include "common/Paths.h"

namespace kalidor {

ProjectFiles ProjectFiles::inFolder(const QString& projectFolder)
{
    return {joinPath(projectFolder, FileNames::ParGen), joinPath(projectFolder, FileNames::SnmpManager),
            joinPath(projectFolder, FileNames::CanReceiveFrames), joinPath(projectFolder, FileNames::CanSendFrames)};
}

QString bankFilePath(const QString& projectFolder)
{
    return joinPath(joinPath(projectFolder, FileNames::Bin), FileNames::BankFile);
}

Result<QString> prepareBankFile(const QString& projectFolder)
{
    // A failing check returns its error unchanged and no path.
    const Status folder = ensureRealFolder(joinPath(projectFolder, FileNames::Bin));
    if (!folder)
        return Result<QString>::failure(folder.error());
    return Result<QString>::success(bankFilePath(projectFolder));
}

} // namespace kalidor
