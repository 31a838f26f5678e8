/*
 * Keeps exactly one of Qt's own translators installed at a time, swapping it on a language change,
 * and maps the program's language setting to a QLocale.
 */
#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kalidor {

bool installQtTranslations(QCoreApplication& application, const QLocale& locale)
{
    // One set of Qt's texts at a time: a language switch replaces the one before.
    static QPointer<QTranslator> installed;
    // The old translator is removed before the new load, so a load that fails leaves Qt's
    // untranslated texts in place.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // Parented to the application, so it lives until the application ends unless a later call
    // deletes it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

QLocale programLocale(const QString& languageLocale)
{
    return languageLocale.isEmpty() ? QLocale::system() : QLocale(languageLocale);
}

} // namespace kalidor
