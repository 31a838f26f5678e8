/*
 * Turns SNMP types, names and values into the text that reports show, and parses numeric OID text
 * back into numbers. The name functions map each enum value to a fixed word. valueText picks how
 * to show a value from its type through isUnsigned and isNumeric, and both rest on typeBytes, so a
 * type counts as a number exactly when typeBytes gives it 4 or 8 bytes. typedValueText joins
 * typeName and valueText, while oidText and oidNumbers convert between the two forms of an OID.
 */
#include "snmpclient/SnmpRequest.h"

#include <QStringList>

namespace kalidor {

// Joins the numbers with dots in their order, so {1, 3, 6} gives "1.3.6" and an empty list gives
// an empty string.
QString oidText(const QList<std::uint32_t>& oid)
{
    QStringList parts;
    for (const std::uint32_t number : oid)
        parts.append(QString::number(number));
    return parts.join(u'.');
}

// Drops at most one leading dot, then gives up on the whole text at the first bad part, so a
// caller gets every number or none; "." alone leaves one empty part and so gives an empty list.
QList<std::uint32_t> oidNumbers(QStringView text)
{
    if (text.startsWith(u'.'))
        text = text.mid(1);
    QList<std::uint32_t> numbers;
    for (const QStringView part : text.split(u'.')) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // Each part must be non-empty and begin with a digit, so a sign or blank in front is
        // refused whatever toULongLong makes of it, and must fit 32 bits: "4294967295" is kept,
        // "4294967296" empties the result, as do "1..3" and "1.3." through their empty parts.
        if (!ok || number > 0xFFFFFFFFULL || part.isEmpty() || !part.front().isDigit())
            return {};
        numbers.append(std::uint32_t(number));
    }
    return numbers;
}

QString operationName(SnmpOperation operation)
{
    switch (operation) {
    case SnmpOperation::Get:
        return QStringLiteral("get");
    case SnmpOperation::Set:
        return QStringLiteral("set");
    case SnmpOperation::Inform:
        return QStringLiteral("inform");
    case SnmpOperation::Trap:
        break;
    }
    // Reached by Trap and by any value outside the enum, so some word is always returned;
    // outcomeName and typeName end the same way.
    return QStringLiteral("trap");
}

QString outcomeName(SnmpAnswer::Outcome outcome)
{
    using Outcome = SnmpAnswer::Outcome;
    switch (outcome) {
    case Outcome::Value:
        return QStringLiteral("value");
    case Outcome::ErrorStatus:
        return QStringLiteral("error status");
    case Outcome::Sent:
        return QStringLiteral("sent");
    case Outcome::Confirmed:
        return QStringLiteral("confirmed");
    case Outcome::NoAnswer:
        return QStringLiteral("no answer");
    case Outcome::UnknownUser:
        return QStringLiteral("unknown user");
    case Outcome::WrongDigest:
        return QStringLiteral("wrong digest");
    case Outcome::UnsupportedLevel:
        return QStringLiteral("unsupported security level");
    case Outcome::DecryptionError:
        return QStringLiteral("decryption error");
    case Outcome::NotInTime:
        return QStringLiteral("not in time window");
    case Outcome::AnswerNotAuthentic:
        return QStringLiteral("answer failed authentication");
    case Outcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

QString errorStatusName(int status)
{
    // The array index is the SNMP error status, so the order must stay as it is: 2 gives
    // "noSuchName", 7 "wrongType", 18 "inconsistentName".
    static const char* const names[] = {"noError",
                                        "tooBig",
                                        "noSuchName",
                                        "badValue",
                                        "readOnly",
                                        "genErr",
                                        "noAccess",
                                        "wrongType",
                                        "wrongLength",
                                        "wrongEncoding",
                                        "wrongValue",
                                        "noCreation",
                                        "inconsistentValue",
                                        "resourceUnavailable",
                                        "commitFailed",
                                        "undoFailed",
                                        "authorizationError",
                                        "notWritable",
                                        "inconsistentName"};
    // Statuses outside 0 to 18 never index the array: -1 gives "error -1" and 19 gives "error 19".
    if (status >= 0 && status < int(std::size(names)))
        return QString::fromLatin1(names[status]);
    return QStringLiteral("error %1").arg(status);
}

QString typeName(SnmpValue::Type type)
{
    switch (type) {
    case SnmpValue::Type::None:
        // None has no name, so typedValueText of a Get's empty value is an empty string.
        return QString();
    case SnmpValue::Type::Integer:
        return QStringLiteral("INTEGER");
    case SnmpValue::Type::OctetString:
        return QStringLiteral("OCTET STRING");
    case SnmpValue::Type::ObjectId:
        return QStringLiteral("OBJECT IDENTIFIER");
    case SnmpValue::Type::IpAddress:
        return QStringLiteral("IpAddress");
    case SnmpValue::Type::Counter32:
        return QStringLiteral("Counter32");
    case SnmpValue::Type::Gauge32:
        return QStringLiteral("Gauge32");
    case SnmpValue::Type::TimeTicks:
        return QStringLiteral("TimeTicks");
    case SnmpValue::Type::Opaque:
        return QStringLiteral("Opaque");
    case SnmpValue::Type::Counter64:
        return QStringLiteral("Counter64");
    case SnmpValue::Type::Unsigned32:
        return QStringLiteral("Unsigned32");
    case SnmpValue::Type::Null:
        return QStringLiteral("NULL");
    case SnmpValue::Type::NoSuchObject:
        return QStringLiteral("noSuchObject");
    case SnmpValue::Type::NoSuchInstance:
        return QStringLiteral("noSuchInstance");
    case SnmpValue::Type::EndOfMibView:
        return QStringLiteral("endOfMibView");
    case SnmpValue::Type::Other:
        break;
    }
    return QStringLiteral("other");
}

QString typedValueText(const SnmpValue& value)
{
    const QString text = valueText(value);
    // Types that valueText leaves empty (Null, noSuchObject, ...) show as their name alone; an
    // empty OCTET STRING still keeps its quotes, giving OCTET STRING "".
    return text.isEmpty() ? typeName(value.type) : typeName(value.type) + u' ' + text;
}

bool isNumeric(SnmpValue::Type type)
{
    // Because this rests on typeBytes, a new numeric type needs only a case there to count as
    // numeric and, unless it is Integer, as unsigned.
    return typeBytes(type) > 0;
}

bool isString(SnmpValue::Type type)
{
    return type == SnmpValue::Type::OctetString || type == SnmpValue::Type::IpAddress ||
           type == SnmpValue::Type::Opaque;
}

bool isUnsigned(SnmpValue::Type type)
{
    // Integer is the only signed number, so this holds for Counter32, Gauge32, TimeTicks,
    // Unsigned32 and Counter64.
    return isNumeric(type) && type != SnmpValue::Type::Integer;
}

int typeBytes(SnmpValue::Type type)
{
    switch (type) {
    case SnmpValue::Type::Integer:
    case SnmpValue::Type::Counter32:
    case SnmpValue::Type::Gauge32:
    case SnmpValue::Type::TimeTicks:
    case SnmpValue::Type::Unsigned32:
        return 4;
    case SnmpValue::Type::Counter64:
        return 8;
    default:
        return 0;
    }
}

QString valueText(const SnmpValue& value)
{
    // The unsigned check must come before the numeric one, which also matches these types: a
    // Counter64 with all bits set holds integer -1 but prints as 18446744073709551615.
    if (isUnsigned(value.type))
        return QString::number(unsignedValue(value));
    if (isNumeric(value.type))
        return QString::number(value.integer);
    switch (value.type) {
    case SnmpValue::Type::OctetString:
    case SnmpValue::Type::Opaque: {
        // Printable means every byte is 0x20 to 0x7E or 0xA0 to 0xFF, read as Latin-1, and an
        // empty string counts as printable. Otherwise the bytes become upper-case hex pairs split
        // by spaces: bytes 0x00 0x1F give "00 1F".
        bool printable = true;
        for (const char c : value.bytes)
            printable = printable && uchar(c) >= 0x20 && (uchar(c) < 0x7F || uchar(c) > 0x9F); // no C0, DEL, C1
        if (printable)
            return u'"' + QString::fromLatin1(value.bytes) + u'"';
        return QString::fromLatin1(value.bytes.toHex(' ').toUpper());
    }
    case SnmpValue::Type::IpAddress: {
        QStringList octets;
        for (const char c : value.bytes)
            octets.append(QString::number(uchar(c)));
        return octets.join(u'.');
    }
    case SnmpValue::Type::ObjectId:
        return oidText(value.oid);
    // None, Null, Other and the three exception types carry no value shown here and give an empty
    // text.
    default:
        return QString();
    }
}

} // namespace kalidor
