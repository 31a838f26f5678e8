#include "project/SnmpEngineId.h"

#include <QRandomGenerator>

namespace kalidor {

namespace {

// The enterprise (8072) and format (random) of net-snmp's own engine IDs, the library that sends.
constexpr char Prefix[] = {char(0x80), 0x00, 0x1F, char(0x88), char(0x80)};
constexpr int RandomBytes = 8;

} // namespace

QByteArray newSnmpEngineId()
{
    QByteArray id(Prefix, sizeof(Prefix));
    for (int i = 0; i < RandomBytes; ++i)
        id.append(char(QRandomGenerator::system()->bounded(256)));
    return id;
}

bool isSnmpEngineId(const QByteArray& id)
{
    return id.size() >= 5 && id.size() <= 32;
}

QString engineIdText(const QByteArray& id)
{
    return QStringLiteral("0x") + QString::fromLatin1(id.toHex().toUpper());
}

} // namespace kalidor
