/*
 * Carries out one SNMP exchange per call (get, set, trap or inform) through net-snmp's
 * single-session API. exchange checks the request, fills a session with a community or a version-3
 * user, and opens it. A trap is sent without waiting; any other PDU goes to await, which drives
 * the session's select loop until answerArrived marks the shared Waiting state done or a deadline
 * passes. Answers from another address or for another object are kept as ignored lines while the
 * wait goes on. The library's version-3 users are cleared before each session opens and after it
 * closes, and the wrong-digest counter read around the exchange tells a refused answer from
 * silence.
 */
#include "snmpclient/NetSnmpClient.h"

#include "snmpclient/NetSnmpLibrary.h"
#include "snmpclient/PosixSockets.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

using Outcome = SnmpAnswer::Outcome;

// sysUpTime.0 and snmpTrapOID.0, the two variables every version-2c and version-3 notification
// starts with.
const std::vector<oid> SysUpTime{1, 3, 6, 1, 2, 1, 1, 3, 0};
const std::vector<oid> SnmpTrapOid{1, 3, 6, 1, 6, 3, 1, 1, 4, 1, 0};

// Widens each 32-bit number to the library's oid type, in order; the length is checked later by
// exchange.
std::vector<oid> oidsOf(const QList<std::uint32_t>& numbers)
{
    return std::vector<oid>(numbers.cbegin(), numbers.cend());
}

SnmpAnswer failed(Outcome outcome, const QString& detail = QString())
{
    SnmpAnswer answer;
    answer.outcome = outcome;
    answer.detail = detail;
    return answer;
}

// The library's error, as an outcome.
SnmpAnswer libraryError(int error, const char* text)
{
    // The library's text is in the local 8-bit encoding; a null text leaves the detail empty.
    const QString detail = text ? QString::fromLocal8Bit(text) : QString();
    // Each USM error has two codes, one from the session layer and one from the report's type, so
    // both map to the same outcome; any code not listed becomes Failed.
    switch (error) {
    case SNMPERR_TIMEOUT:
        return failed(Outcome::NoAnswer, detail);
    case SNMPERR_UNKNOWN_USER_NAME:
    case SNMPERR_USM_UNKNOWNSECURITYNAME:
        return failed(Outcome::UnknownUser, detail);
    case SNMPERR_AUTHENTICATION_FAILURE:
    case SNMPERR_USM_AUTHENTICATIONFAILURE:
        return failed(Outcome::WrongDigest, detail);
    case SNMPERR_UNSUPPORTED_SEC_LEVEL:
    case SNMPERR_USM_UNSUPPORTEDSECURITYLEVEL:
        return failed(Outcome::UnsupportedLevel, detail);
    case SNMPERR_DECRYPTION_ERR:
    case SNMPERR_USM_DECRYPTIONERROR:
        return failed(Outcome::DecryptionError, detail);
    case SNMPERR_NOT_IN_TIME_WINDOW:
    case SNMPERR_USM_NOTINTIMEWINDOW:
    case SNMPERR_UNKNOWN_ENG_ID:
        return failed(Outcome::NotInTime, detail);
    default:
        return failed(Outcome::Failed, detail);
    }
}

SnmpAnswer sessionError(netsnmp_session* session)
{
    int systemError = 0;
    int error = 0;
    char* text = nullptr;
    // The library allocates `text` with malloc, so it is released with free once libraryError has
    // copied it.
    snmp_error(session, &systemError, &error, &text);
    SnmpAnswer answer = libraryError(error, text);
    std::free(text);
    return answer;
}

SnmpAnswer handleError(void* handle)
{
    int systemError = 0;
    int error = 0;
    char* text = nullptr;
    // Same as sessionError, but for an opened single-session handle rather than a session struct.
    snmp_sess_error(handle, &systemError, &error, &text);
    SnmpAnswer answer = libraryError(error, text);
    std::free(text);
    return answer;
}

SnmpValue valueOf(const netsnmp_variable_list& variable)
{
    SnmpValue value;
    using Type = SnmpValue::Type;
    switch (variable.type) {
    case ASN_INTEGER:
        value.type = Type::Integer;
        value.integer = *variable.val.integer;
        break;
    case ASN_OCTET_STR:
    case ASN_OPAQUE:
    case ASN_IPADDRESS:
        value.type = variable.type == ASN_OCTET_STR ? Type::OctetString
                     : variable.type == ASN_OPAQUE  ? Type::Opaque
                                                    : Type::IpAddress;
        // The bytes are copied by length, so an octet string may hold zero bytes and no terminator
        // is needed.
        value.bytes = QByteArray(reinterpret_cast<const char*>(variable.val.string), qsizetype(variable.val_len));
        break;
    case ASN_OBJECT_ID:
        value.type = Type::ObjectId;
        // val_len counts bytes, so the number of sub-identifiers is val_len divided by
        // sizeof(oid).
        for (size_t i = 0; i < variable.val_len / sizeof(oid); ++i)
            value.oid.append(std::uint32_t(variable.val.objid[i]));
        break;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER:
        value.type = variable.type == ASN_COUNTER     ? Type::Counter32
                     : variable.type == ASN_GAUGE     ? Type::Gauge32
                     : variable.type == ASN_TIMETICKS ? Type::TimeTicks
                                                      : Type::Unsigned32;
        // The value is stored in an unsigned long, which can be 64 bits wide; masking keeps the 32
        // bits these types carry.
        value.integer = std::int64_t(*reinterpret_cast<const unsigned long*>(variable.val.integer) & 0xFFFFFFFFUL);
        break;
    case ASN_COUNTER64:
        value.type = Type::Counter64;
        // Counter64 arrives as two 32-bit halves; high is shifted up 32 bits and or-ed with low,
        // so high 1 and low 5 give 4294967301.
        value.integer = std::int64_t((std::uint64_t(variable.val.counter64->high) << 32) |
                                     (variable.val.counter64->low & 0xFFFFFFFFUL));
        break;
    case ASN_NULL:
        value.type = Type::Null;
        break;
    case SNMP_NOSUCHOBJECT:
        value.type = Type::NoSuchObject;
        break;
    case SNMP_NOSUCHINSTANCE:
        value.type = Type::NoSuchInstance;
        break;
    case SNMP_ENDOFMIBVIEW:
        value.type = Type::EndOfMibView;
        break;
    default:
        value.type = Type::Other;
        break;
    }
    return value;
}

// Adds `value` under `name`; false when its type cannot be sent.
bool addValue(netsnmp_pdu* pdu, const std::vector<oid>& name, const SnmpValue& value)
{
    // Only Integer and OctetString can be sent; every other type returns false before anything is
    // added.
    switch (value.type) {
    case SnmpValue::Type::Integer: {
        // The library reads an ASN_INTEGER as a long of the size given.
        const long number = long(value.integer);
        return snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_INTEGER, &number, sizeof(number));
    }
    case SnmpValue::Type::OctetString:
        return snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_OCTET_STR, value.bytes.constData(),
                                     size_t(value.bytes.size()));
    default:
        return false;
    }
}

// The session's version-3 part; false, with `error` set, when a pass phrase gives no key.
bool setUpUser(netsnmp_session& session, const SnmpCredentials& credentials, QByteArray& user, QString& error)
{
    session.version = SNMP_VERSION_3;
    // The session points into `user`'s buffer rather than copying it, so the caller's QByteArray
    // must stay alive until the session is opened.
    session.securityName = user.data();
    session.securityNameLen = size_t(user.size());
    // NoAuthNoPriv returns at once: no key is generated for it.
    switch (credentials.level) {
    case SecurityLevel::NoAuthNoPriv:
        session.securityLevel = SNMP_SEC_LEVEL_NOAUTH;
        return true;
    case SecurityLevel::AuthNoPriv:
        session.securityLevel = SNMP_SEC_LEVEL_AUTHNOPRIV;
        break;
    case SecurityLevel::AuthPriv:
        session.securityLevel = SNMP_SEC_LEVEL_AUTHPRIV;
        break;
    }
    const bool md5 = credentials.auth == AuthProtocol::MD5;
    session.securityAuthProto = md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol;
    session.securityAuthProtoLen = md5 ? USM_AUTH_PROTO_MD5_LEN : USM_AUTH_PROTO_SHA_LEN;
    // On input this is the size of the key buffer; generate_Ku replaces it with the length of the
    // key it wrote.
    session.securityAuthKeyLen = USM_AUTH_KU_LEN;
    QByteArray authPass = credentials.authPass;
    if (generate_Ku(session.securityAuthProto, u_int(session.securityAuthProtoLen),
                    reinterpret_cast<const u_char*>(authPass.constData()), size_t(authPass.size()),
                    session.securityAuthKey, &session.securityAuthKeyLen) != SNMPERR_SUCCESS) {
        error = QStringLiteral("the authentication pass phrase gives no key (at least 8 characters)");
        return false;
    }
    if (credentials.level != SecurityLevel::AuthPriv)
        return true;
    const bool des = credentials.priv == PrivProtocol::DES;
    session.securityPrivProto = des ? usmDESPrivProtocol : usmAESPrivProtocol;
    session.securityPrivProtoLen = des ? USM_PRIV_PROTO_DES_LEN : USM_PRIV_PROTO_AES_LEN;
    session.securityPrivKeyLen = USM_PRIV_KU_LEN;
    QByteArray privPass = credentials.privPass;
    // The privacy key is derived with the authentication hash, so securityAuthProto is passed here
    // too.
    if (generate_Ku(session.securityAuthProto, u_int(session.securityAuthProtoLen),
                    reinterpret_cast<const u_char*>(privPass.constData()), size_t(privPass.size()),
                    session.securityPrivKey, &session.securityPrivKeyLen) != SNMPERR_SUCCESS) {
        error = QStringLiteral("the privacy pass phrase gives no key (at least 8 characters)");
        return false;
    }
    return true;
}

// net-snmp keeps the keys of each version-3 user it met, by engine and name, and a later session of
// that user takes them instead of its own: a try after a wrong pass phrase would fail with the
// right one. Every exchange starts and ends without any.
void forgetVersion3Users()
{
    // `next` is read before the user is removed and freed, because freeing ends the node's link.
    for (usmUser* user = usm_get_userList(); user;) {
        usmUser* next = user->next;
        usm_remove_user(user);
        usm_free_user(user);
        user = next;
    }
}

netsnmp_pdu* trapPdu(const SnmpRequest& request, const std::vector<oid>& name)
{
    // A version-1 trap carries the OID as its enterprise with an enterprise-specific type 1 and
    // the uptime in its header, instead of the two leading variables.
    if (request.credentials.version == SnmpVersion::V1) {
        netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_TRAP);
        pdu->enterprise = snmp_duplicate_objid(name.data(), name.size());
        pdu->enterprise_length = name.size();
        pdu->trap_type = SNMP_TRAP_ENTERPRISESPECIFIC;
        pdu->specific_type = 1;
        pdu->time = get_uptime();
        return pdu;
    }
    // Version 2c and 3 differ only in the PDU type: an inform expects an answer, a TRAP2 does not.
    netsnmp_pdu* pdu = snmp_pdu_create(request.operation == SnmpOperation::Inform ? SNMP_MSG_INFORM : SNMP_MSG_TRAP2);
    const long uptime = get_uptime();
    snmp_pdu_add_variable(pdu, SysUpTime.data(), SysUpTime.size(), ASN_TIMETICKS, &uptime, sizeof(uptime));
    snmp_pdu_add_variable(pdu, SnmpTrapOid.data(), SnmpTrapOid.size(), ASN_OBJECT_ID, name.data(),
                          name.size() * sizeof(oid));
    return pdu;
}

// The engine time of our version-3 traps: seconds since 2020-01-01 UTC, so that it only grows from
// one run to the next with the same engine ID and boots (a receiver refuses a time that went back).
u_int engineTime()
{
    constexpr qint64 Epoch2020 = 1577836800;
    // Seconds before 2020 give 0, and the result is capped at 2^31-1.
    return u_int(std::clamp<qint64>(QDateTime::currentSecsSinceEpoch() - Epoch2020, 0, 0x7FFFFFFF));
}

// At most this many ignored answers are told.
constexpr int MaxIgnored = 8;

// An exchange waiting for its answer, filled by the library's callback. The library writes to the
// start of the callback's data as to its own wait state (on a notInTimeWindow report past the
// retries), so that part is its own type.
struct Waiting {
    // Must stay the first member: the library treats the start of the callback data as its own
    // synch_state.
    synch_state library{};
    const SnmpRequest* request = nullptr;
    bool done = false;
    // Stays at STAT_TIMEOUT unless the callback sets a status.
    int status = STAT_TIMEOUT;
    int error = SNMPERR_SUCCESS;
    netsnmp_pdu* response = nullptr; // a copy, freed by the exchange
    QStringList ignored;
};

// Why an answer is not the answer to the request (empty when it is): it came from another address
// or port than the request went to, or it names another object than the one asked for.
QString mismatchOf(const Waiting& waiting, const netsnmp_pdu& pdu)
{
    const SnmpRequest& request = *waiting.request;
    // Only checked when the transport supplied an address pair large enough to read; otherwise the
    // source is accepted.
    if (pdu.transport_data && pdu.transport_data_length >= int(sizeof(netsnmp_addr_pair))) {
        const sockaddr_in& from = static_cast<const netsnmp_addr_pair*>(pdu.transport_data)->remote_addr.sin;
        char address[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, address, sizeof(address));
        const QString source = QStringLiteral("%1:%2").arg(QLatin1String(address)).arg(ntohs(from.sin_port));
        if (from.sin_family != AF_INET || QLatin1String(address) != request.host ||
            ntohs(from.sin_port) != request.port)
            return QStringLiteral("an answer from %1, not from %2:%3").arg(source, request.host).arg(request.port);
    }
    // Only get and set answers are checked by object; an inform's answer is matched by source
    // alone.
    const bool read = request.operation == SnmpOperation::Get || request.operation == SnmpOperation::Set;
    if (read && pdu.command == SNMP_MSG_RESPONSE && pdu.variables) {
        const netsnmp_variable_list& variable = *pdu.variables;
        QList<std::uint32_t> name;
        for (size_t i = 0; i < variable.name_length; ++i)
            name.append(std::uint32_t(variable.name[i]));
        // The answer must name exactly the requested OID and hold a single variable; any extra
        // variable is a mismatch too.
        if (name != request.oid || variable.next_variable)
            return QStringLiteral("an answer for %1%2, not for %3")
                .arg(oidText(name), variable.next_variable ? QStringLiteral(" and more") : QString(),
                     oidText(request.oid));
    }
    return QString();
}

int answerArrived(int operation, netsnmp_session*, int, netsnmp_pdu* pdu, void* data)
{
    Waiting& waiting = *static_cast<Waiting*>(data);
    switch (operation) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE: {
        if (const QString mismatch = mismatchOf(waiting, *pdu); !mismatch.isEmpty()) {
            // At most MaxIgnored distinct reasons are kept; repeated ones are counted once.
            if (waiting.ignored.size() < MaxIgnored && !waiting.ignored.contains(mismatch))
                waiting.ignored.append(mismatch);
            return 0; // not the answer: the request stays open for the real one
        }
        if (pdu->command == SNMP_MSG_REPORT) {
            waiting.status = STAT_ERROR;
            // A report carries the USM error as its type, which libraryError maps to an outcome.
            waiting.error = snmpv3_get_report_type(pdu);
        } else if (pdu->command == SNMP_MSG_RESPONSE) {
            waiting.status = STAT_SUCCESS;
            // The library frees the received PDU after the callback returns, so a clone is kept
            // for await.
            waiting.response = snmp_clone_pdu(pdu);
        } else {
            waiting.status = STAT_ERROR;
            waiting.error = SNMPERR_PROTOCOL;
        }
        break;
    }
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        waiting.status = STAT_TIMEOUT;
        break;
    case NETSNMP_CALLBACK_OP_RESEND:
    // A resend or a security error leaves the request open, so the wait continues.
    case NETSNMP_CALLBACK_OP_SEC_ERROR: // counted by the library's statistics
        return 0;
    default:
        waiting.status = STAT_ERROR;
        waiting.error = SNMPERR_ABORT;
        break;
    }
    waiting.done = true;
    // Returning 1 ends the request inside the library.
    return 1;
}

// Sends `pdu` and waits for its answer: an answer of the request's own request ID, source and
// object (net-snmp itself only matches the request ID). The wait is bounded by the request's
// time-out and retries.
SnmpAnswer await(void* handle, netsnmp_pdu* pdu, const SnmpRequest& request)
{
    Waiting waiting;
    waiting.request = &request;
    // A failed send leaves the PDU with the caller, so it is freed here; after a successful send
    // the library owns it.
    if (snmp_sess_async_send(handle, pdu, answerArrived, &waiting) == 0) {
        snmp_free_pdu(pdu);
        return handleError(handle);
    }
    // Covers every try plus one spare second: 1000 ms and 2 retries give 4000 ms.
    const QDeadlineTimer deadline(qint64(request.timeoutMs) * (request.retries + 1) + 1000);
    while (!waiting.done && !deadline.hasExpired()) {
        int descriptors = 0;
        int block = 1;
        fd_set readable;
        FD_ZERO(&readable);
        timeval wait{};
        // The library fills the descriptors to watch and its next retransmission time; `block` set
        // means it has no timer.
        snmp_sess_select_info(handle, &descriptors, &readable, &wait, &block);
        const qint64 left = qMax<qint64>(0, deadline.remainingTime());
        const timeval limit{time_t(left / 1000), suseconds_t((left % 1000) * 1000)};
        // The select wait is the library's time or the deadline's remainder, whichever is shorter,
        // and the remainder alone when the library has no timer.
        if (block || timercmp(&limit, &wait, <))
            wait = limit;
        // Readable input is read and passed to the callback; a zero count lets the library resend
        // or time out; an interrupted select is simply retried.
        const int count = select(descriptors, &readable, nullptr, nullptr, &wait);
        if (count > 0)
            snmp_sess_read(handle, &readable);
        else if (count == 0)
            snmp_sess_timeout(handle);
        else if (errno != EINTR)
            break;
    }
    SnmpAnswer answer;
    // A wait that ended by the deadline, without the callback, counts as no answer too.
    if (!waiting.done || waiting.status == STAT_TIMEOUT) {
        answer = failed(Outcome::NoAnswer);
    } else if (waiting.status == STAT_ERROR) {
        answer = libraryError(waiting.error, snmp_api_errstring(waiting.error));
    } else if (request.operation == SnmpOperation::Inform) {
        answer.outcome = Outcome::Confirmed;
    } else if (waiting.response->errstat != SNMP_ERR_NOERROR) {
        answer.outcome = Outcome::ErrorStatus;
        answer.errorStatus = int(waiting.response->errstat);
    } else if (waiting.response->variables) {
        answer.outcome = Outcome::Value;
        answer.value = valueOf(*waiting.response->variables);
    } else {
        answer = failed(Outcome::Failed, QStringLiteral("an answer without the object"));
    }
    // Freed on every path, including the error-status one.
    if (waiting.response)
        snmp_free_pdu(waiting.response);
    answer.ignored = waiting.ignored;
    return answer;
}

} // namespace

// The library is set up before any session can be made.
NetSnmpClient::NetSnmpClient()
{
    ensureNetSnmp();
}

SnmpAnswer NetSnmpClient::exchange(const SnmpRequest& request)
{
    const std::vector<oid> name = oidsOf(request.oid);
    // An OID needs at least two numbers and no more than the library's MAX_OID_LEN.
    if (name.size() < 2 || name.size() > MAX_OID_LEN)
        return failed(Outcome::Failed, QStringLiteral("no valid OID"));
    const SnmpCredentials& credentials = request.credentials;
    const bool trap = request.operation == SnmpOperation::Trap;
    const bool inform = request.operation == SnmpOperation::Inform;
    if (inform && credentials.version == SnmpVersion::V1)
        return failed(Outcome::Failed, QStringLiteral("an inform needs version 2c or 3"));

    netsnmp_session session;
    snmp_sess_init(&session);
    // The session points into these local byte arrays, so they are declared here to outlive the
    // open call.
    QByteArray peer = QStringLiteral("udp:%1:%2").arg(request.host).arg(request.port).toUtf8();
    session.peername = peer.data();
    session.timeout = long(request.timeoutMs) * 1000L;
    session.retries = request.retries;
    QByteArray community = credentials.community;
    QByteArray user = credentials.user;
    QByteArray engineId = request.engineId;
    if (credentials.version == SnmpVersion::V3) {
        QString error;
        if (!setUpUser(session, credentials, user, error))
            return failed(Outcome::Failed, error);
        if (trap) {
            // A trap's sender is the authoritative engine: ours, kept from run to run, with no
            // discovery. (An inform's receiver is the authoritative one: its ID is discovered.)
            if (engineId.isEmpty())
                return failed(Outcome::Failed, QStringLiteral("no engine ID to send a version-3 trap from"));
            session.securityEngineID = reinterpret_cast<u_char*>(engineId.data());
            session.securityEngineIDLen = size_t(engineId.size());
            // Boots stay 1 and the time from engineTime keeps growing, so a receiver sees time
            // move forward for the same engine ID.
            session.engineBoots = 1;
            session.engineTime = engineTime();
            // The authoritative engine is ours, so no engine-ID discovery is sent.
            session.flags |= SNMP_FLAGS_DONT_PROBE;
        }
    } else {
        session.version = credentials.version == SnmpVersion::V1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        session.community = reinterpret_cast<u_char*>(community.data());
        session.community_len = size_t(community.size());
    }

    // Answers that fail authentication here are dropped by the library as if none came; its
    // counter of wrong digests tells them apart from silence.
    const u_int wrongDigests = snmp_get_statistic(STAT_USMSTATSWRONGDIGESTS);
    // Clears keys left by an earlier exchange, so this session uses only the credentials it was
    // given.
    forgetVersion3Users();
    void* handle = snmp_sess_open(&session);
    if (!handle) {
        SnmpAnswer answer = sessionError(&session);
        forgetVersion3Users();
        return answer;
    }
    // Closes the handle and clears the version-3 users on every return after a successful open.
    const struct Closing {
        void* handle;
        ~Closing()
        {
            snmp_sess_close(handle);
            forgetVersion3Users();
        }
    } closing{handle};

    if (trap) {
        SnmpAnswer answer;
        netsnmp_pdu* pdu = trapPdu(request, name);
        // The value is sent as the notification's variable, under the same OID as the trap itself.
        addValue(pdu, name, request.value);
        // On a failed send the PDU stays ours and is freed here; on success the library takes it.
        if (snmp_sess_send(handle, pdu) == 0) {
            answer = handleError(handle);
            snmp_free_pdu(pdu);
        } else {
            answer.outcome = Outcome::Sent;
        }
        return answer;
    }

    netsnmp_pdu* pdu = nullptr;
    if (inform) {
        pdu = trapPdu(request, name);
        addValue(pdu, name, request.value);
    } else {
        const bool set = request.operation == SnmpOperation::Set;
        pdu = snmp_pdu_create(set ? SNMP_MSG_SET : SNMP_MSG_GET);
        // A get carries the OID with a null value; a set fails when addValue cannot encode the
        // value's type.
        if (set ? !addValue(pdu, name, request.value) : !snmp_add_null_var(pdu, name.data(), name.size())) {
            snmp_free_pdu(pdu);
            return failed(Outcome::Failed, QStringLiteral("the value cannot be sent"));
        }
    }
    // await takes the PDU whether or not it can be sent.
    SnmpAnswer answer = await(handle, pdu, request);
    // The statistic is process-wide; its growth since the start of this exchange counts the
    // answers dropped for a wrong digest.
    const u_int failedHere = snmp_get_statistic(STAT_USMSTATSWRONGDIGESTS) - wrongDigests;
    // Only a silent outcome is reworded, so a real answer is never hidden by a counted failure.
    if (answer.outcome == Outcome::NoAnswer && failedHere > 0) {
        answer.outcome = Outcome::AnswerNotAuthentic;
        answer.detail = QStringLiteral("%1 answer(s) with a wrong digest").arg(failedHere);
    }
    return answer;
}

} // namespace kalidor
