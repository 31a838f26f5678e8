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

} // namespace kalidor
