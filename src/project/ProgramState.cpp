/*
 * Derives the four project file paths from projectFolder; call it after every change of
 * projectFolder.
 */
#include "project/ProgramState.h"

namespace kalidor {

void ProgramState::setProjectFiles()
{
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder);
    parGenFile = files.parGen;
    snmpRulesFile = files.snmpManager;
    receiveFramesFile = files.canReceive;
    sendFramesFile = files.canSend;
}

} // namespace kalidor
