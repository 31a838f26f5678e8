#include "project/ProgramLanguage.h"

#include "lang/LanguageFile.h"
#include "project/ProgramState.h"

namespace kalidor {

void Load_Language(ProgramState& state)
{
    const LoadedLanguage loaded = loadLanguage(state.Text_Table, state.languageFolders(), state.Language_Name);
    state.Language_Name = loaded.name;
    state.Language_Version = loaded.version;
}

} // namespace kalidor
