#pragma once

// The window of a started program is the system's: PosixProgramWindow.cpp (programs there have
// no window of their own to hide), WindowsProgramWindow.cpp on Windows.
class QProcess;

namespace kalidor {

// Makes `process`, not yet started, start its program with its window hidden.
void hideWindowOf(QProcess& process);

} // namespace kalidor
