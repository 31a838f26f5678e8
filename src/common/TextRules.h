#pragma once

#include <QString>
#include <QStringView>

namespace kalidor {

// Removes blanks and control characters (every character up to U+0020) from both ends.
// This is the trimming the file formats and the validations mean; unlike QString::trimmed()
// it leaves a no-break space or other Unicode spaces in place.
QString trimBlanks(QStringView text);

// Upper case for the ASCII letters only. The keywords compared after it ("Y", "INT", "GET",
// "AUTH PRIV", ...) are ASCII, and no other letter may turn into one of them.
QString upperAscii(QStringView text);

} // namespace kalidor
