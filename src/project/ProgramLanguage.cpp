#include "project/ProgramLanguage.h"

#include "lang/LanguageFile.h"
#include "project/ProgramState.h"

namespace kalidor {

void loadProgramLanguage(ProgramState& state)
{
    const LoadedLanguage loaded = loadLanguage(state.texts, state.languageFolders(), state.languageName);
    state.languageName = loaded.name;
    state.languageVersion = loaded.version;
    state.languageLocale = loaded.locale;
}

} // namespace kalidor
