/*
 * Joins folder and file names, and derives the project's four file paths from the project folder.
 */
#include "app/ProgramState.h"

#include <QDir>

namespace kalidor {

QString joinPath(const QString& folder, const QString& name)
{
    const QChar separator = QDir::separator();
    // Either the native separator or '/' counts as a trailing separator, so "C:/P/" joined with
    // "x" does not get a doubled one.
    if (folder.endsWith(separator) || folder.endsWith(u'/'))
        return folder + name;
    return folder + separator + name;
}

void ProgramState::Set_Files()
{
    // The paths are stored, not computed on use, so this must run again after every change of
    // Project_Folder.
    ParGen_File = joinPath(Project_Folder, FileNames::ParGen);
    SNMP_Manager_File = joinPath(Project_Folder, FileNames::SnmpManager);
    CAN_Rec_Frames_File = joinPath(Project_Folder, FileNames::CanReceiveFrames);
    CAN_Send_Frames_File = joinPath(Project_Folder, FileNames::CanSendFrames);
}

} // namespace kalidor
