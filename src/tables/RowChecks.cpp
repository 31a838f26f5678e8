#include "tables/RowChecks.h"

#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "lang/TextId.h"
#include "tables/RowFailure.h"

namespace kalidor {

namespace {

// The highest character the device can keep in its one byte per character.
constexpr char16_t LastDeviceCharacter = 0x00FF;

bool keyBlank(const RuleRow& row, const RuleFileLayout& layout)
{
    return trimBlanks(cell(row, layout.keyColumn)).isEmpty();
}

QString quoted(const QString& text)
{
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

} // namespace

ValidationFailure RowCheckContext::fail(int rowNumber, const QString& rest, int column) const
{
    return rowFailure(texts, errorRowText, rowNumber, rest, column);
}

std::optional<ValidationFailure> checkRowStructure(const QList<RuleRow>& rows, const RowCheckContext& context,
                                                   qsizetype& taken)
{
    const RuleFileLayout& layout = context.layout;
    const TextTable& texts = context.texts;
    taken = 0;
    if (rows.size() > layout.tableRows) {
        return context.fail(layout.tableRows + 1,
                            texts.text(TextId::TooManyRowsBefore) + QString::number(layout.tableRows) +
                                texts.text(TextId::TooManyRowsAfter),
                            layout.keyColumn);
    }
    if (context.source == RowSource::File) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (keyBlank(rows.at(i), layout))
                return context.fail(int(i + 1), texts.text(TextId::NoKeyCell), layout.keyColumn);
        }
        taken = rows.size();
        return std::nullopt;
    }
    taken = usedRowCount(rows, layout);
    for (qsizetype i = taken + 1; i < rows.size(); ++i) {
        if (!keyBlank(rows.at(i), layout)) {
            return context.fail(int(taken + 1),
                                texts.text(TextId::EmptyRowBefore) + QString::number(i + 1) +
                                    texts.text(TextId::EmptyRowAfter),
                                layout.keyColumn);
        }
    }
    return std::nullopt;
}

std::optional<ValidationFailure> checkDeviceCharacters(const QString& text, int rowNumber, int column,
                                                       const RowCheckContext& context)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() <= LastDeviceCharacter)
            continue;
        // A character beyond the basic plane is shown whole, not as half a pair.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        return context.fail(rowNumber,
                            context.texts.text(TextId::CharacterBefore) + quoted(text.mid(i, length)) +
                                context.texts.text(TextId::CharacterAfter),
                            column);
    }
    return std::nullopt;
}

std::optional<ValidationFailure> checkChoice(const QString& text, const QStringList& choices, bool trimmed,
                                             int rowNumber, int column, const RowCheckContext& context)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString compared = upperAscii(trimmed ? trimBlanks(text) : QStringView(text));
    for (const QString& choice : choices) {
        if (compared == upperAscii(choice))
            return std::nullopt;
    }
    return context.fail(rowNumber,
                        context.texts.text(TextId::ValueBefore) + quoted(text) +
                            context.texts.text(TextId::ValueAfter) + choices.join(QStringLiteral(", ")),
                        column);
}

bool integerFitsIfAny(QStringView text, int low, int high)
{
    const std::optional<int> value = readInteger(text);
    return !value || (*value >= low && *value <= high);
}

} // namespace kalidor
