#pragma once

#include <QByteArray>
#include <QStringList>

namespace kalidor {

// What a MIB file holds, as far as bounding net-snmp's parser needs it: the modules it defines,
// the modules it imports from and its number of definitions ("::="). Read with the lexical rules
// of the MIB language (comments from "--" to the next "--" or the line's end, quoted strings over
// lines), in one pass over the bytes and without recursion, so any file is outlined quickly.
struct MibOutline {
    QStringList modules;
    QStringList imports;
    int definitions = 0;
};

MibOutline mibOutline(const QByteArray& text);

} // namespace kalidor
