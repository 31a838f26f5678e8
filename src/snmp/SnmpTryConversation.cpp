/*
 * Runs one try of an SNMP rule as a small state machine. start, answered and replied each return
 * what the driver does next: Exchange, Ask or Done. m_rule keeps the rule as read, while m_current
 * is the request under way, which the steps turn into an inform, a Set or a request carrying its
 * value. Each answer is judged by tryReport and kept with its lines. A stop records why the try
 * ended early.
 */
#include "snmp/SnmpTryConversation.h"

#include "lang/TextId.h"

namespace kalidor {

SnmpTryConversation::SnmpTryConversation(const RuleTry& ruleTry, Options options, const TextTable& texts,
                                         OidNames& names)
    : m_rule(ruleTry)
    , m_current(ruleTry)
    , m_options(std::move(options))
    , m_texts(texts)
    , m_names(names)
{}

SnmpTryConversation::Next SnmpTryConversation::start()
{
    m_current = m_rule;
    // A Get rule is read; a Set rule is read first, to see what it would write over.
    if (m_rule.mode != SnmpOperation::Trap)
        return Next::Exchange;
    const SnmpVersion version = m_current.request.credentials.version;
    // The operation becomes Inform before the version check. So an inform on a version-1 rule
    // stops with InformNeedsV2 and nothing is sent.
    if (m_options.inform)
        m_current.request.operation = SnmpOperation::Inform;
    if (m_options.inform && version == SnmpVersion::V1)
        return stopWith(Stop::InformNeedsV2, m_texts.text(TextId::TryInformNeedsV2));
    if (!m_options.inform && version == SnmpVersion::V3) {
        // Every version-3 trap goes out from the program's one engine ID, kept in Kalidor.xml.
        const Result<QByteArray> engineId =
            m_options.engineId ? m_options.engineId() : Result<QByteArray>::failure(QString());
        if (!engineId)
            return stopWith(Stop::EngineIdNotKept, m_texts.text(TextId::TryEngineIdNotKept) + engineId.error());
        m_current.request.engineId = engineId.value();
    }
    // The current value passed is empty, so with no text a trap carries a zero or an empty string.
    const Result<SnmpValue> value = tryValue(m_current, m_options.value, {}, m_texts);
    if (!value)
        return stopWith(Stop::BadValue, value.error());
    m_current.request.value = value.value();
    return ask(m_texts.text(m_options.inform ? TextId::TryInformQuestion : TextId::TryTrapQuestion), value.value());
}

SnmpTryConversation::Next SnmpTryConversation::answered(const SnmpAnswer& answer)
{
    // OIDs that m_names knows appear by name in the report's lines.
    const TryReport report =
        tryReport(m_current, answer, m_texts, [this](const QString& numeric) { return m_names.nameOf(numeric); });
    m_lines += report.lines;
    m_exchanges.append({m_current.request.operation, answer, report});
    // Only the read of a Set rule leads on. A Get rule, a Set already written and a sent trap or
    // inform end here. So does a read that found no object, since there is nothing to write over.
    const bool readBeforeSet = m_rule.mode == SnmpOperation::Set && m_current.request.operation == SnmpOperation::Get;
    if (!readBeforeSet || !foundObject(answer))
        return Next::Done;
    // The object was read: now the value to write, as the object holds it when none is given.
    const Result<SnmpValue> value = tryValue(m_current, m_options.value, answer.value, m_texts);
    if (!value)
        return stopWith(Stop::BadValue, value.error());
    m_current.request.operation = SnmpOperation::Set;
    m_current.request.value = value.value();
    return ask(m_texts.text(TextId::TrySetQuestion), value.value());
}

SnmpTryConversation::Next SnmpTryConversation::replied(bool yes)
{
    // A decline leaves m_stopMessage empty, while pendingText still says what was refused.
    if (!yes)
        return stopWith(Stop::Declined);
    // Only a write puts its pending text into the lines before it goes out. A trap's findings come
    // from its report alone.
    if (m_current.request.operation == SnmpOperation::Set)
        m_lines.append(m_pendingText);
    // The driver now sends request(), the Set or the trap, and its answer goes to answered, which
    // returns Done.
    return Next::Exchange;
}

SnmpTryConversation::Next SnmpTryConversation::stopWith(Stop stop, const QString& message)
{
    m_stop = stop;
    m_stopMessage = message;
    return Next::Done;
}

SnmpTryConversation::Next SnmpTryConversation::ask(const QString& question, const SnmpValue& value)
{
    m_pendingText = tryWriteText(m_current, value, m_texts);
    m_question = question + u'\n' + m_pendingText;
    return Next::Ask;
}

} // namespace kalidor
