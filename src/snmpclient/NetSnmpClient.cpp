#include "snmpclient/NetSnmpClient.h"

#include "snmpclient/NetSnmpLibrary.h"

#include <QByteArray>
#include <QVector>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace kalidor {

namespace {

using Outcome = SnmpAnswer::Outcome;

const std::vector<oid> SysUpTime{1, 3, 6, 1, 2, 1, 1, 3, 0};
const std::vector<oid> SnmpTrapOid{1, 3, 6, 1, 6, 3, 1, 1, 4, 1, 0};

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
    const QString detail = text ? QString::fromLocal8Bit(text) : QString();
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
        value.bytes = QByteArray(reinterpret_cast<const char*>(variable.val.string), qsizetype(variable.val_len));
        break;
    case ASN_OBJECT_ID:
        value.type = Type::ObjectId;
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
        value.integer = std::int64_t(*reinterpret_cast<const unsigned long*>(variable.val.integer) & 0xFFFFFFFFUL);
        break;
    case ASN_COUNTER64:
        value.type = Type::Counter64;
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
    switch (value.type) {
    case SnmpValue::Type::Integer: {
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
    session.securityName = user.data();
    session.securityNameLen = size_t(user.size());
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
    for (usmUser* user = usm_get_userList(); user;) {
        usmUser* next = user->next;
        usm_remove_user(user);
        usm_free_user(user);
        user = next;
    }
}

netsnmp_pdu* trapPdu(const SnmpRequest& request, const std::vector<oid>& name)
{
    if (request.credentials.version == SnmpVersion::V1) {
        netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_TRAP);
        pdu->enterprise = snmp_duplicate_objid(name.data(), name.size());
        pdu->enterprise_length = name.size();
        pdu->trap_type = SNMP_TRAP_ENTERPRISESPECIFIC;
        pdu->specific_type = 1;
        pdu->time = get_uptime();
        return pdu;
    }
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_TRAP2);
    const long uptime = get_uptime();
    snmp_pdu_add_variable(pdu, SysUpTime.data(), SysUpTime.size(), ASN_TIMETICKS, &uptime, sizeof(uptime));
    snmp_pdu_add_variable(pdu, SnmpTrapOid.data(), SnmpTrapOid.size(), ASN_OBJECT_ID, name.data(),
                          name.size() * sizeof(oid));
    return pdu;
}

} // namespace

NetSnmpClient::NetSnmpClient()
{
    ensureNetSnmp();
}

SnmpAnswer NetSnmpClient::exchange(const SnmpRequest& request)
{
    const std::vector<oid> name = oidsOf(request.oid);
    if (name.size() < 2 || name.size() > MAX_OID_LEN)
        return failed(Outcome::Failed, QStringLiteral("no valid OID"));

    netsnmp_session session;
    snmp_sess_init(&session);
    QByteArray peer = QStringLiteral("udp:%1:%2").arg(request.host).arg(request.port).toUtf8();
    session.peername = peer.data();
    session.timeout = long(request.timeoutMs) * 1000L;
    session.retries = request.retries;
    const SnmpCredentials& credentials = request.credentials;
    QByteArray community = credentials.community;
    QByteArray user = credentials.user;
    const bool trap = request.operation == SnmpOperation::Trap;
    u_char* engineId = nullptr;
    if (credentials.version == SnmpVersion::V3) {
        QString error;
        if (!setUpUser(session, credentials, user, error))
            return failed(Outcome::Failed, error);
        if (trap) {
            // A trap's sender is the authoritative engine: ours, with no discovery.
            size_t length = 0;
            engineId = snmpv3_generate_engineID(&length);
            session.securityEngineID = engineId;
            session.securityEngineIDLen = length;
            session.engineBoots = 1;
            session.engineTime = u_int(get_uptime() / 100);
            session.flags |= SNMP_FLAGS_DONT_PROBE;
        }
    } else {
        session.version = credentials.version == SnmpVersion::V1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
        session.community = reinterpret_cast<u_char*>(community.data());
        session.community_len = size_t(community.size());
    }

    forgetVersion3Users();
    void* handle = snmp_sess_open(&session);
    std::free(engineId);
    if (!handle) {
        SnmpAnswer answer = sessionError(&session);
        forgetVersion3Users();
        return answer;
    }
    const struct Closing {
        void* handle;
        ~Closing()
        {
            snmp_sess_close(handle);
            forgetVersion3Users();
        }
    } closing{handle};

    SnmpAnswer answer;
    if (trap) {
        netsnmp_pdu* pdu = trapPdu(request, name);
        addValue(pdu, name, request.value);
        if (snmp_sess_send(handle, pdu) == 0) {
            answer = handleError(handle);
            snmp_free_pdu(pdu);
        } else {
            answer.outcome = Outcome::Sent;
        }
        return answer;
    }

    const bool set = request.operation == SnmpOperation::Set;
    netsnmp_pdu* pdu = snmp_pdu_create(set ? SNMP_MSG_SET : SNMP_MSG_GET);
    if (set ? !addValue(pdu, name, request.value) : !snmp_add_null_var(pdu, name.data(), name.size())) {
        snmp_free_pdu(pdu);
        return failed(Outcome::Failed, QStringLiteral("the value cannot be sent"));
    }
    netsnmp_pdu* response = nullptr;
    const int status = snmp_sess_synch_response(handle, pdu, &response);
    if (status == STAT_SUCCESS && response) {
        if (response->errstat != SNMP_ERR_NOERROR) {
            answer.outcome = Outcome::ErrorStatus;
            answer.errorStatus = int(response->errstat);
        } else if (response->variables) {
            answer.outcome = Outcome::Value;
            answer.value = valueOf(*response->variables);
        } else {
            answer = failed(Outcome::Failed, QStringLiteral("an answer without the object"));
        }
    } else if (status == STAT_TIMEOUT) {
        answer = failed(Outcome::NoAnswer);
    } else {
        answer = handleError(handle);
    }
    if (response)
        snmp_free_pdu(response);
    return answer;
}

} // namespace kalidor
