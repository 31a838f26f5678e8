/*
 * Converts between a stored device address and the four texts of its fields. Splitting trims the
 * whole text and each part around the first three dots, then accepts the fields only if their
 * joined text passes the shared IPv4 reading.
 */
#include "deviceupdate/DeviceAddress.h"

#include "common/TextRules.h"
#include "device/Ipv4Text.h"

namespace kalidor {

std::optional<AddressFields> splitDeviceAddress(const QString& text)
{
    AddressFields fields;
    QString rest = trimBlanks(text);
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0)
            return std::nullopt;
        fields[std::size_t(i)] = trimBlanks(QStringView(rest).left(dot));
        rest = trimBlanks(QStringView(rest).mid(dot + 1));
    }
    // The rest keeps any further dots, so "1.2.3.4.5" leaves "4.5" here.
    fields[3] = rest;
    // Each trimmed part must read as an octet, as any address text does.
    if (parseIpText(joinDeviceAddress(fields)).error)
        return std::nullopt;
    return fields;
}

QString joinDeviceAddress(const AddressFields& fields)
{
    return fields[0] + u'.' + fields[1] + u'.' + fields[2] + u'.' + fields[3];
}

} // namespace kalidor
