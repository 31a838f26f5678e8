#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kalidor {

// One SNMP exchange, as a manager makes it: what to send, where, with which credentials.

enum class SnmpVersion { V1, V2c, V3 };
enum class SecurityLevel { NoAuthNoPriv, AuthNoPriv, AuthPriv };
enum class AuthProtocol { MD5, SHA };
enum class PrivProtocol { DES, AES };

// Versions 1 and 2c use the community; version 3 the user with its level, protocols and pass
// phrases. Texts are the bytes sent, one per character as the device keeps them.
struct SnmpCredentials {
    SnmpVersion version = SnmpVersion::V2c;
    QByteArray community;
    QByteArray user;
    SecurityLevel level = SecurityLevel::NoAuthNoPriv;
    AuthProtocol auth = AuthProtocol::SHA;
    PrivProtocol priv = PrivProtocol::AES;
    QByteArray authPass;
    QByteArray privPass;
};

// A value of an object, as SNMP types it.
struct SnmpValue {
    enum class Type {
        None, // no value (the request of a Get)
        Integer,
        OctetString,
        ObjectId,
        IpAddress,
        Counter32,
        Gauge32,
        TimeTicks,
        Opaque,
        Counter64,
        Unsigned32,
        Null,
        NoSuchObject,
        NoSuchInstance,
        EndOfMibView,
        Other,
    };
    Type type = Type::None;
    // Integer: signed. The unsigned types (Counter32, Gauge32, TimeTicks, Unsigned32, Counter64)
    // keep their value's bits: read them with unsignedValue(), Counter64 goes up to 2^64-1.
    std::int64_t integer = 0;
    QByteArray bytes;         // OctetString, IpAddress, Opaque
    QList<std::uint32_t> oid; // ObjectId
};

// A trap goes out unanswered; an inform (versions 2c and 3) is answered by its receiver.
enum class SnmpOperation { Get, Set, Trap, Inform };

struct SnmpRequest {
    QString host;
    std::uint16_t port = 161;
    SnmpCredentials credentials;
    SnmpOperation operation = SnmpOperation::Get;
    QList<std::uint32_t> oid;
    SnmpValue value; // what a Set writes, what a Trap carries
    // The sender's engine ID of a version-3 trap: Kalidor's own, which a receiver must be told.
    QByteArray engineId;
    int timeoutMs = 2000;
    int retries = 1;
};

// How an exchange ended.
struct SnmpAnswer {
    enum class Outcome {
        Value,              // the agent answered with the object (Get, Set)
        ErrorStatus,        // the agent answered with an error status
        Sent,               // a trap went out (traps get no answer)
        Confirmed,          // the receiver answered an inform
        NoAnswer,           // nothing came back in time
        UnknownUser,        // version 3: the agent does not know the user
        WrongDigest,        // version 3: authentication failed
        UnsupportedLevel,   // version 3: the user does not work at this level
        DecryptionError,    // version 3: the agent could not decrypt
        NotInTime,          // version 3: boots and time could not be agreed, or the engine is unknown
        AnswerNotAuthentic, // version 3: answers came but failed authentication here (our pass phrase)
        Failed,             // the request could not be sent (address, socket, protocol support)
    };
    Outcome outcome = Outcome::Failed;
    int errorStatus = 0; // ErrorStatus: the SNMP error status (2 noSuchName, 7 wrongType, ...)
    SnmpValue value;     // Value: the object's value as the agent gave it
    QString detail;      // Failed: the library's reason, never a pass phrase
    // Answers that did not match the request (another object, another source) and were ignored.
    QStringList ignored;
};

// The OID in its numeric text form "1.3.6.1.2.1.1.5.0".
QString oidText(const QList<std::uint32_t>& oid);
// The numbers of a numeric OID text (an optional leading "."); empty when it is none.
QList<std::uint32_t> oidNumbers(QStringView text);

// "get", "set", "trap", "inform".
QString operationName(SnmpOperation operation);
// The outcome for reports: "value", "no answer", "wrong digest", ...
QString outcomeName(SnmpAnswer::Outcome outcome);
// SNMP's names of its error statuses ("noSuchName", "wrongType", ...).
QString errorStatusName(int status);
// The type's name as SNMP tools write it ("INTEGER", "OCTET STRING", "Counter32", ...).
QString typeName(SnmpValue::Type type);
// The value as text: numbers in decimal, a string as text when it is printable, else in hex.
QString valueText(const SnmpValue& value);
// "INTEGER 42", "OCTET STRING "vm"", "noSuchObject".
QString typedValueText(const SnmpValue& value);
// Whether the type carries a number, a string of bytes, or neither.
bool isNumeric(SnmpValue::Type type);
bool isString(SnmpValue::Type type);
// Whether the type is one of SNMP's unsigned numbers (Counter32, Gauge32, TimeTicks, Unsigned32, Counter64).
bool isUnsigned(SnmpValue::Type type);
// The value of an unsigned type, from its bits.
inline std::uint64_t unsignedValue(const SnmpValue& value)
{
    return std::uint64_t(value.integer);
}
// The bytes a numeric type takes (4, 8 for Counter64), 0 for the others.
int typeBytes(SnmpValue::Type type);

} // namespace kalidor
