#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace kalidor {

// Loads Qt's own translations (the standard buttons "Yes", "No", "OK", "Cancel" and the texts of
// Qt's dialogs) for `locale` from Qt's translations folder, as Qt desktop programs do, and installs
// them in `application` in place of those installed before. The program's texts come from its
// language files; these are Qt's. False when no translation for the locale is installed (the
// buttons then stay English).
bool installQtTranslations(QCoreApplication& application, const QLocale& locale);

// The locale Qt's own texts follow: the one the program's language file names, else the system's.
QLocale programLocale(const QString& languageLocale);

} // namespace kalidor
