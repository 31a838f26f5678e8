#include "can/CobIdText.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "lang/TextId.h"

namespace kalidor {

namespace {

constexpr int Max11Bit = 0x7FF;
constexpr int Max29Bit = 0x1FFFFFFF;

} // namespace

QString cobIdDescription(const QString& cellText, const TextTable& texts)
{
    if (trimBlanks(cellText).isEmpty())
        return QString();
    const std::optional<int> value = readInteger(cellText);
    if (!value || *value < 0)
        return texts.text(TextId::CobIdBefore) + QLatin1Char('"') + cellText + QLatin1Char('"') +
               texts.text(TextId::CobIdNoNumber);
    const QString both = texts.text(TextId::CobIdBefore) + QString::number(*value) + QStringLiteral(" = 0x") +
                         QString::number(*value, 16).toUpper();
    if (*value <= Max11Bit)
        return both + texts.text(TextId::CobIdFits11Bits);
    return both + texts.text(*value <= Max29Bit ? TextId::CobIdNeeds29Bits : TextId::CobIdBeyond29Bits);
}

} // namespace kalidor
