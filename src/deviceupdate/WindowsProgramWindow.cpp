// A started program's window hidden on Windows, through its start-up information.
// POSIX counterpart: PosixProgramWindow.cpp.
#include "deviceupdate/ProgramWindow.h"

#include <QProcess>

#include <windows.h>

namespace kalidor {

void hideWindowOf(QProcess& process)
{
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_HIDE;
    });
}

} // namespace kalidor
