#pragma once

namespace kalidor {

struct ProgramState;

// Rebuilds the text table for `languageName` from the language folder and sets the name and
// version of the language actually loaded (English when the chosen file is missing). The errors
// of reading and saving files and of loading the project (common/ErrorWording.h) follow it.
void loadProgramLanguage(ProgramState& state);

} // namespace kalidor
