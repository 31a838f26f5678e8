#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace kalidor {

// IPv4 addresses as texts, read and written one way everywhere: the rule records, the general
// record, the job file and the dumps.
using Ipv4Octets = std::array<std::uint8_t, 4>;

struct ParsedIp {
    Ipv4Octets octets{};
    bool error = false;
    bool delivered = false; // false for an empty text: no octets at all
};

// Four dot-separated parts, each an integer 0..255 as a cell may hold it (a sign, "0x" and leading
// blanks allowed). A bad part gives octet 0 and the error flag; parts are cut at the first three
// dots, so "1.2.3.4.5" has the fourth part "4.5".
ParsedIp parseIpText(QStringView text);
// Whether the text is an address in its plain dotted form only: four parts of one to three digits,
// each 0..255 ("192.168.0.10"), as the updater's job file must hold it.
bool isDottedIpv4(QStringView text);

// The address as a rule record keeps it: the first octet in the most significant byte.
std::uint32_t ipv4Value(const Ipv4Octets& octets);
Ipv4Octets ipv4Octets(std::uint32_t value);

// "192.168.0.10".
QString dottedIpv4(const Ipv4Octets& octets);
// The four octets as the texts of the communication dialog's fields.
std::array<QString, 4> octetTexts(const Ipv4Octets& octets);

} // namespace kalidor
