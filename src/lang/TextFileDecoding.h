#pragma once

#include <QByteArray>
#include <QString>

namespace kalidor {

// Decodes a text file as the language files are written: a byte-order mark selects UTF-8,
// UTF-16 LE or UTF-16 BE (the mark itself is dropped); without a mark the bytes are read as
// Windows-1252, the 8-bit code page the files are made with.
QString decodeTextFile(const QByteArray& bytes);

// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned map to the
// control characters of the same value, as the platform's own conversion does.
QString decodeWindows1252(const QByteArray& bytes);

} // namespace kalidor
