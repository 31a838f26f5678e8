/*
 * Turns a language file's bytes into text. A byte-order mark at the start picks one of Qt's
 * decoders. Without a mark, every byte is mapped on its own: bytes 0x80..0x9F go through the
 * 32-entry table and all others go to the code point of the same value.
 */
#include "lang/TextFileDecoding.h"

#include <QStringDecoder>

namespace kalidor {

namespace {

// Bytes 0x80..0x9F of Windows-1252; all other bytes equal their Latin-1 code points.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes, qsizetype markLength)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // The mark's bytes are cut off before decoding, so no mark reaches the text.
    return decoder.decode(QByteArrayView(bytes).sliced(markLength));
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    // Each byte gives exactly one character, so the reservation is exact.
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(QChar(byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : char16_t(byte)));
    }
    return text;
}

QString decodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, bytes, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, bytes, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, bytes, 2);
    return decodeWindows1252(bytes);
}

} // namespace kalidor
