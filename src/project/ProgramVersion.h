#pragma once

#include <QString>

namespace kalidor {

// The program's version, and the same in the form the maker's server answers.
inline const QString ProgramVersion = QStringLiteral("1.000");
inline const QString ProgramVersionText = QStringLiteral("VER. ") + ProgramVersion;

} // namespace kalidor
