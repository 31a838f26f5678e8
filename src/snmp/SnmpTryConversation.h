#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "snmp/SnmpRuleTry.h"
#include "snmpclient/OidNames.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace kalidor {

// One exchange of a try: the operation sent, the agent's answer and what it says about the rule.
struct TryExchange {
    SnmpOperation operation = SnmpOperation::Get;
    SnmpAnswer answer;
    TryReport report;
};

// The Try of an SNMP rule, the same for the rules window and kalidor-cli probe. A Get rule is read;
// a Set rule is read, the value to write checked against the object found, and written once the
// user agrees; a Trap rule (or an inform) is checked, then sent once the user agrees. The driver
// makes the exchanges (on a worker thread or not) and answers the questions (a message box, or
// --yes); the conversation says what comes next and keeps what was found.
class SnmpTryConversation {
public:
    enum class Next {
        Exchange, // send request() and hand its answer to answered()
        Ask,      // ask question() and hand the reply to replied()
        Done,
    };
    // Why a try ended before it was through.
    enum class Stop {
        None,
        InformNeedsV2,   // an inform asked of a version-1 rule
        EngineIdNotKept, // a version-3 trap without the program's engine ID
        BadValue,        // the value to write or send does not fit the rule
        Declined,        // the user did not agree to the write or the send
    };

    struct Options {
        bool inform = false; // a Trap rule sends an inform instead
        QString value;       // the user's text of the value to write or send
        // The program's engine ID, asked for a version-3 trap only.
        std::function<Result<QByteArray>()> engineId;
    };

    // `texts` and `names` (the objects named in the findings) must outlive the conversation.
    SnmpTryConversation(const RuleTry& ruleTry, Options options, const TextTable& texts, OidNames& names);

    Next start();
    Next answered(const SnmpAnswer& answer);
    Next replied(bool yes);

    // The try as it goes out: the exchange to make after Next::Exchange, and once the trap checks
    // passed, the request with its operation, engine ID and value.
    const RuleTry& current() const { return m_current; }
    const SnmpRequest& request() const { return m_current.request; }
    // The question after Next::Ask: "Write ... ?" or "Send ... ?" with what would go out.
    const QString& question() const { return m_question; }
    // The write or send the question is about ("Write INTEGER 5 to ..."), kept after a decline.
    const QString& pendingText() const { return m_pendingText; }

    // The findings so far: each exchange's lines, and before a write what is written.
    const QStringList& lines() const { return m_lines; }
    const QList<TryExchange>& exchanges() const { return m_exchanges; }
    Stop stop() const { return m_stop; }
    // The reason of a stop other than Declined, in words.
    const QString& stopMessage() const { return m_stopMessage; }
    bool sentAnything() const { return !m_exchanges.isEmpty(); }

private:
    Next stopWith(Stop stop, const QString& message = {});
    Next ask(const QString& question, const SnmpValue& value);

    RuleTry m_rule;    // the rule's try, as read from the row
    RuleTry m_current; // the exchange under way or asked about
    Options m_options;
    const TextTable& m_texts;
    OidNames& m_names;
    QString m_question;
    QString m_pendingText;
    QStringList m_lines;
    QList<TryExchange> m_exchanges;
    Stop m_stop = Stop::None;
    QString m_stopMessage;
};

} // namespace kalidor
