// Programs on POSIX systems have no window of their own to hide: nothing to do.
// Windows counterpart: WindowsProgramWindow.cpp.
#include "deviceupdate/ProgramWindow.h"

namespace kalidor {

void hideWindowOf(QProcess&) {}

} // namespace kalidor
