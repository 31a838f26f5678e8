#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// The language files Software Options offers: the regular "*.lng" files of `folder` that may be
// written (read-only files, links and folders are left out), sorted without regard to letter
// case.
QStringList listLanguageFiles(const QString& folder);
// The same over several folders, the first folder winning on an equal name.
QStringList listLanguageFiles(const QStringList& folders);

// A language's name: its file name without ".lng".
QString languageNameOf(const QString& fileName);

// The picture of a language's flag: NAME.bmp, else DefaultFlag.bmp, else none (empty).
QString flagPicture(const QString& folder, const QString& languageName);
// The same over several folders: NAME.bmp in any of them, else DefaultFlag.bmp in any.
QString flagPicture(const QStringList& folders, const QString& languageName);

// One page of the language list, six languages to a page.
struct LanguagePage {
    static constexpr int Slots = 6;
    int page = 1;
    int pages = 0;     // (count + 5) / 6: 0 without any file, shown as "Page 1 / 0"
    QStringList names; // the page's languages, slot 1 first
    bool showPrevious = false;
    bool showNext = false;
};
LanguagePage languagePage(const QStringList& files, int page);

} // namespace kalidor
