#pragma once

#include <QLocale>

class QCoreApplication;

namespace kalidor {

// Loads Qt's own translations (the standard buttons "Yes", "No", "OK", "Cancel" and the texts of
// Qt's dialogs) for `locale` from Qt's translations folder, as Qt desktop programs do, and installs
// them in `application`. The program's texts come from its language files; these are Qt's. False
// when no translation for the locale is installed (the buttons then stay English).
bool installQtTranslations(QCoreApplication& application, const QLocale& locale);

} // namespace kalidor
