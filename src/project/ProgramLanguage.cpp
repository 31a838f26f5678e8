#include "project/ProgramLanguage.h"

#include "common/ErrorWording.h"
#include "lang/LanguageFile.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"

namespace kalidor {

void loadProgramLanguage(ProgramState& state)
{
    const LoadedLanguage loaded = loadLanguage(state.texts, state.languageFolders(), state.languageName);
    state.languageName = loaded.name;
    state.languageVersion = loaded.version;
    state.languageLocale = loaded.locale;
    // The files and the image speak the language of the windows too.
    QStringList errors;
    for (int error = 0; error < int(ErrorText::Count); ++error)
        errors.append(state.texts.text(TextId::ErrorTextsFirst + error));
    setErrorTexts(errors);
}

} // namespace kalidor
