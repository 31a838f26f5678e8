/*
 * Writes and checks text for the program's XML files. buildXml runs caller content through a
 * QXmlStreamWriter into a byte buffer, and writeTextElement splits text at carriage returns.
 * firstUnwritableCharacter scans UTF-16 units before anything is written.
 */
#include "common/XmlOutput.h"

namespace kalidor {

QByteArray buildXml(const std::function<void(QXmlStreamWriter&)>& writeContent)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(false);
    writeContent(writer);
    writer.writeEndDocument();
    return bytes;
}

void writeTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text)
{
    writer.writeStartElement(name);
    // "a\rb" splits into "a" and "b" and is written as a&#13;b; a lone "\r" gives two empty pieces
    // and <n>&#13;</n>.
    const QStringList pieces = text.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces.at(i)); // also for an empty text: <name></name>, as before
    }
    writer.writeEndElement();
}

qsizetype firstUnwritableCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return i;
        if (c == 0xFFFE || c == 0xFFFF)
            return i;
        // A valid pair is stepped over as one character; a lone half falls through to the
        // surrogate check.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            return i;
    }
    return -1;
}

QString characterCode(char32_t character)
{
    // 0x1 gives "U+0001"; toUpper capitalises the hex digits, so 0x1f600 gives "U+1F600".
    return QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace kalidor
