#pragma once

#include <QIcon>

namespace kalidor {

// The program's icons: drawn from the desktop's icon theme where it has one, else from the
// program's own SVGs, so they stay sharp at any scale.
namespace Icons {
QIcon program();
QIcon information();
QIcon options();
QIcon close();
// The large icons of the message boxes.
QIcon error();
QIcon warning();
QIcon question();
} // namespace Icons

} // namespace kalidor
