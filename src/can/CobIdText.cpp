/*
 * Builds the hint shown for a COB-ID cell from the text as typed. It gives nothing for a blank
 * cell, a not-a-number message, or the value in decimal and upper-case hexadecimal followed by
 * which identifier width it fits.
 */
#include "can/CobIdText.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "device/DeviceLimits.h"
#include "lang/TextId.h"

namespace kalidor {

QString cobIdDescription(const QString& cellText, const TextTable& texts)
{
    if (trimBlanks(cellText).isEmpty())
        return QString();
    const std::optional<int> value = readInteger(cellText);
    // A negative number gets the same message as text that is no number.
    if (!value || *value < 0)
        return texts.text(TextId::CobIdBefore) + QLatin1Char('"') + cellText + QLatin1Char('"') +
               texts.text(TextId::CobIdNoNumber);
    const QString both = texts.text(TextId::CobIdBefore) + QString::number(*value) + QStringLiteral(" = 0x") +
                         QString::number(*value, 16).toUpper();
    if (*value <= DeviceLimits::MaxCobId11Bit)
        return both + texts.text(TextId::CobIdFits11Bits);
    return both +
           texts.text(*value <= DeviceLimits::MaxCobId29Bit ? TextId::CobIdNeeds29Bits : TextId::CobIdBeyond29Bits);
}

} // namespace kalidor
