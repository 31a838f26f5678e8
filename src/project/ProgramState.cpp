#include "project/ProgramState.h"

namespace kalidor {

void ProgramState::Set_Files()
{
    const ProjectFiles files = ProjectFiles::inFolder(Project_Folder);
    ParGen_File = files.parGen;
    SNMP_Manager_File = files.snmpManager;
    CAN_Rec_Frames_File = files.canReceive;
    CAN_Send_Frames_File = files.canSend;
}

} // namespace kalidor
