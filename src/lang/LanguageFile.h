#pragma once

#include "lang/TextTable.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kalidor {

inline const QString DefaultLanguageName = QStringLiteral("English");
// The version shown for a language whose file has no version line.
inline const QString NoLanguageVersion = QStringLiteral("NO VER.");

// Applies the lines of a language file to `table`, in file order, and returns the version of
// the file's first version line, if it has one. Lines that follow no rule are skipped one by one.
//   STR<index> = <text>   sets one entry ("STR12 = Hello" sets entry 12). The character just in
//                         front of the first "=" is always dropped, so "STR12=Hello" sets entry 1.
//   //VERSION <version>   the file's version (any letter case; only the first one counts).
// In a text, "/#/" starts a remark, and a leading "¶" keeps the blanks up to a second "¶".
std::optional<QString> applyLanguageText(TextTable& table, QStringView content);

// The locale a language file names on a line "//LOCALE <name>" ("it", "de_CH"; older programs skip
// the line), or an empty text: the texts of Qt's own windows and buttons follow it.
QString languageFileLocale(QStringView content);

// A language file that holds every non-blank built-in text with its index, one line each, as the
// reader reads them back (texts with blanks at their ends guarded by "¶"), after a version line.
QString languageFileTemplate(const QString& version);

// What the reader would ignore or misread in a language file, one line per finding with its line
// number: no "=", no index or one outside 0..1499, a character other than a blank in front of the
// "=" (it is dropped: "STR12=x" sets entry 1), an index given twice.
QStringList languageFileProblems(QStringView content);

// Applies one language file to `table` and gives its version ("NO VER." when the file has no
// version line). A file that cannot be read changes nothing and gives nullopt.
std::optional<QString> readLanguageFile(TextTable& table, const QString& path);

// The language a table was loaded for: its name, its file's version and locale.
struct LoadedLanguage {
    QString name;
    QString version;
    QString locale; // empty when the file names none
};

// Whether `name` names a language file by a plain file name: "Italiano", never "../x" or "a/b".
bool isLanguageName(const QString& name);

// Rebuilds `table` for the language `name`: the built-in English texts, then the language's file
// from the language folders. When that file is missing the language falls back to English (and
// English.lng, if present); so does a name that is no plain file name.
// The first folder of `languageFolders` that has the file wins.
LoadedLanguage loadLanguage(TextTable& table, const QStringList& languageFolders, const QString& name);

} // namespace kalidor
