#pragma once

#include "common/TextRules.h"

#include <QStringView>

namespace kalidor {

// A check-box cell holds "Y" when ticked. The readers of the rule files do not all agree on what
// else still counts as ticked; the device's behaviour depends on each reading, so each is kept
// under its own name.

// "Y" exactly: the CAN compiler's loader.
inline bool isYesExactly(QStringView text)
{
    return text == QLatin1String("Y");
}

// "Y" once blanks are trimmed, upper case only: the SNMP rules dialog.
inline bool isYesTrimmed(QStringView text)
{
    return trimBlanks(text) == QLatin1String("Y");
}

// "Y" or "y", untrimmed: the SNMP compiler's trigger and cancel flags.
inline bool isYesAnyCase(QStringView text)
{
    return upperAscii(text) == QLatin1String("Y");
}

// "Y" or "y" once blanks are trimmed: the CAN dialogs and the SNMP compiler's Enable.
inline bool isYesTrimmedAnyCase(QStringView text)
{
    return upperAscii(trimBlanks(text)) == QLatin1String("Y");
}

} // namespace kalidor
