// OID names through net-snmp's MIB tree, from the tests' own MIB loaded once: the input as a name
// typed into an OID cell and as the numbers of an OID, both ways; and the outline the program
// reads of any MIB file before the parser sees it.
#include "snmpclient/MibOutline.h"
#include "snmpclient/NetSnmpMibs.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kalidor;

namespace {

NetSnmpMibs& loadedMibs()
{
    static NetSnmpMibs& mibs = []() -> NetSnmpMibs& {
        NetSnmpMibs& instance = NetSnmpMibs::instance();
        instance.startLoad({QStringLiteral(KALIDOR_FUZZ_MIBS)}, TextTable());
        if (!instance.waitForLoad(60000) || !instance.takeProblems().isEmpty())
            std::abort(); // the fuzzing would try nothing but an empty tree
        return instance;
    }();
    return mibs;
}

// The name shown for a number is one that, typed, becomes that number again.
void checkBothWays(NetSnmpMibs& mibs, const QString& numeric)
{
    const QString name = mibs.nameOf(numeric);
    if (!name.isEmpty() && mibs.numericOf(name) != numeric)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NetSnmpMibs& mibs = loadedMibs();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    const std::optional<QString> numeric = mibs.numericOf(text);
    if (numeric)
        checkBothWays(mibs, *numeric);
    mibs.nameOf(text);

    // The bytes as the numbers of an OID under iso.3.6.1, as SNMP encodes them: seven bits a
    // byte, the high bit set on all bytes of a number but its last.
    QStringList numbers{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("1")};
    std::uint32_t number = 0;
    for (std::size_t at = 0; at < size && numbers.size() < 130; ++at) {
        number = (number << 7) | (data[at] & 0x7F);
        if ((data[at] & 0x80) == 0) {
            numbers.append(QString::number(number));
            number = 0;
        }
    }
    checkBothWays(mibs, numbers.join(u'.'));

    mibOutline(bytes);
    return 0;
}
