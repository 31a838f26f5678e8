#pragma once

namespace kalidor {

struct ProgramState;

// Rebuilds the text table for `Language_Name` from the language folder and sets the name and
// version of the language actually loaded (English when the chosen file is missing).
void Load_Language(ProgramState& state);

} // namespace kalidor
