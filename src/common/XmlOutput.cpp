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
    const QStringList pieces = text.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces.at(i)); // also for an empty text: <name></name>, as before
    }
    writer.writeEndElement();
}

} // namespace kalidor
