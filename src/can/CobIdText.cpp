#include "can/CobIdText.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"

namespace kalidor {

namespace {

namespace Text {
constexpr int CobId = 1104;
constexpr int Fits11Bits = 1105;
constexpr int Needs29Bits = 1106;
constexpr int NoNumber = 1107;
constexpr int Beyond29Bits = 1108;
} // namespace Text

constexpr int Max11Bit = 0x7FF;
constexpr int Max29Bit = 0x1FFFFFFF;

} // namespace

QString cobIdDescription(const QString& cellText, const TextTable& texts)
{
    if (trimBlanks(cellText).isEmpty())
        return QString();
    const std::optional<int> value = readInteger(cellText);
    if (!value || *value < 0)
        return texts.text(Text::CobId) + QLatin1Char('"') + cellText + QLatin1Char('"') + texts.text(Text::NoNumber);
    const QString both = texts.text(Text::CobId) + QString::number(*value) + QStringLiteral(" = 0x") +
                         QString::number(*value, 16).toUpper();
    if (*value <= Max11Bit)
        return both + texts.text(Text::Fits11Bits);
    return both + texts.text(*value <= Max29Bit ? Text::Needs29Bits : Text::Beyond29Bits);
}

} // namespace kalidor
