#include "project/ProjectFiles.h"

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

} // namespace kalidor
