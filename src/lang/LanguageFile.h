#pragma once

#include "lang/TextTable.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kalidor {

struct ProgramState;

// Applies the lines of a language file to `table`, in file order, and returns the version of
// the file's first version line, if it has one. Lines that follow no rule are skipped one by one.
//   STR<index> = <text>   sets one entry ("STR12 = Hello" sets entry 12). The character just in
//                         front of the first "=" is always dropped, so "STR12=Hello" sets entry 1.
//   //VERSION <version>   the file's version (any letter case; only the first one counts).
// In a text, "/#/" starts a remark, and a leading "¶" keeps the blanks up to a second "¶".
std::optional<QString> applyLanguageText(TextTable& table, QStringView content);

// Applies one language file to the text table and sets its version (or "NO VER." when the file
// has no version line). A file that cannot be read changes nothing and gives false.
bool Read_Language_File(ProgramState& state, const QString& path);

// Rebuilds the text table for `Language_Name`: the built-in English texts, then the language's
// file from the language folder. When that file is missing the language falls back to English
// (and English.lng, if present).
void Load_Language(ProgramState& state);

} // namespace kalidor
