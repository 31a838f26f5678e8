#pragma once

#include "deviceupdate/ExternalProgram.h"

#include <QString>

class QWidget;

namespace kalidor {

// Starts the program `NomeSW` with the parameter string `Parameter` (its window hidden when `tipo`
// is set) and waits until it ends or `limitMs` pass, showing a modal busy indicator meanwhile so
// the windows keep painting but take no input. Reports nothing of its own.
ProgramRun startProgram(QWidget* parent, const QString& NomeSW, const QString& Parameter, bool tipo,
                        int limitMs = StartProgramLimitMs);

} // namespace kalidor
