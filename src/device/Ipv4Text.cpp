/*
 * Converts IPv4 addresses between text, octets and a packed value. parseIpText cuts a text into
 * four parts and checks each as an integer 0..255. isDottedIpv4 first demands the strict
 * digits-and-dots shape, then leaves the range check to parseIpText. The remaining functions turn
 * octets into a packed value or into texts.
 */
#include "device/Ipv4Text.h"

#include "common/IntegerText.h"

#include <QList>

#include <algorithm>

namespace kalidor {

ParsedIp parseIpText(QStringView text)
{
    ParsedIp parsed;
    if (text.isEmpty()) {
        parsed.error = true;
        return parsed;
    }
    // Set for any non-empty text, even one whose parts all fail.
    parsed.delivered = true;
    QStringView rest = text;
    for (int i = 0; i < 4; ++i) {
        QStringView part;
        if (i == 3) {
            part = rest;
        } else {
            // Without a dot, the part stays empty and rest is not advanced, so "1.2" gives the
            // parts "1", "", "" and "2".
            const qsizetype dot = rest.indexOf(u'.');
            if (dot >= 0) {
                part = rest.left(dot);
                rest = rest.mid(dot + 1);
            }
        }
        const int value = toIntOrDefault(part, -1);
        if (value >= 0 && value <= 255) {
            parsed.octets[i] = std::uint8_t(value);
        } else {
            // A bad part still becomes octet 0, so the other parts keep their values.
            parsed.octets[i] = 0;
            parsed.error = true;
        }
    }
    return parsed;
}

bool isDottedIpv4(QStringView text)
{
    if (text.count(u'.') != 3)
        return false;
    for (const QStringView part : text.split(u'.')) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        if (!std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
    }
    // Only digits and three dots are left: the cell reading decides the range.
    return !parseIpText(text).error;
}

std::uint32_t ipv4Value(const Ipv4Octets& octets)
{
    return (std::uint32_t(octets[0]) << 24) | (std::uint32_t(octets[1]) << 16) | (std::uint32_t(octets[2]) << 8) |
           octets[3];
}

Ipv4Octets ipv4Octets(std::uint32_t value)
{
    return {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

QString dottedIpv4(const Ipv4Octets& octets)
{
    return QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3]);
}

std::array<QString, 4> octetTexts(const Ipv4Octets& octets)
{
    return {QString::number(octets[0]), QString::number(octets[1]), QString::number(octets[2]),
            QString::number(octets[3])};
}

} // namespace kalidor
