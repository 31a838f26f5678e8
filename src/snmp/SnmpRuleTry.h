#pragma once

#include "common/Result.h"
#include "lang/TextTable.h"
#include "snmpclient/SnmpRequest.h"
#include "tables/RuleFile.h"

#include <QStringList>

#include <functional>

namespace kalidor {

// A rule of the SNMP table tried from the desk: the request the device would make for it, as the
// device reads the rule (the compiler's reading: fallbacks, codes, the credentials of its version).
struct RuleTry {
    SnmpOperation mode = SnmpOperation::Get; // what the rule does
    // A Get for Get and Set rules (a Set first reads the object), a Trap (or an Inform) for Trap.
    SnmpRequest request;
    bool integerRule = false;
    int numberBytes = 1;
};

// The port to try on when the user gives none: 161, 162 for a trap.
std::uint16_t defaultTryPort(SnmpOperation mode);

// The try of a table row, sent to `port` (0: the default one). Fails, with the message, when the
// row has no valid IP address or numeric OID.
Result<RuleTry> ruleTryOf(const RuleRow& row, std::uint16_t port, const TextTable& texts);

// The value a Set or a Trap of `ruleTry` sends for the user's text: an integer for an Int rule, the
// text's bytes (one per character) for a String rule. Empty text: `current` for a Set (the value the
// object holds), a zero or an empty string for a trap. Fails, as the device could not hold it, for
// an Int rule on a text that is no integer or a value beyond the rule's Number_Bytes (or an
// INTEGER), and for a String rule on a text longer than Number_Bytes or with a character above U+00FF.
Result<SnmpValue> tryValue(const RuleTry& ruleTry, const QString& text, const SnmpValue& current,
                           const TextTable& texts);

// What a try found, for the user and a script: 0 the agent answered as the rule expects, 1 it
// answered otherwise, 2 it could not be reached. The verdict for scripts: "fits", "mismatch" (the
// object is not what the rule expects), "error" (an error answer), "no-answer", "not-sent"; the
// reason is a stable code ("fits", "too-few-bytes", "no-such-instance", "wrong-digest", ...).
struct TryReport {
    int exitCode = 2;
    QStringList lines;
    QString verdict = QStringLiteral("no-answer");
    QString reason = QStringLiteral("timeout");
};

// The answer to a try judged against the rule: the object's type and value (named by `nameOf` when
// it can), whether the rule's Type and Number_Bytes fit it, or the failure in words.
TryReport tryReport(const RuleTry& ruleTry, const SnmpAnswer& answer, const TextTable& texts,
                    const std::function<QString(const QString&)>& nameOf = {});

// Whether the read before a Set found the object, so that writing it may be offered.
bool foundObject(const SnmpAnswer& read);

// "Write INTEGER 42 to 1.3.6.1.2.1.1.4.0 (10.0.0.1:161)" for the question before a Set, "Send a
// test trap with INTEGER 0 to ..." before a trap (an inform likewise).
QString tryWriteText(const RuleTry& ruleTry, const SnmpValue& value, const TextTable& texts);

} // namespace kalidor
