#include "can/CanValidation.h"

#include "can/CanFrameFiles.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"
#include "tables/CheckBoxText.h"
#include "tables/RowChecks.h"

#include <QHash>

namespace kalidor {

namespace {

// The two frame dialogs differ in their columns, their messages and their data array size.
struct CanTableRules {
    const RuleFileLayout& layout;
    CanTableTexts texts;
    int timeColumn;  // receive: TimeOut, checked on every row; send: Time, checked with OnTimer
    int timerColumn; // 0 when the period is always checked
    int firstByteColumn;
};

CanTableRules rulesFor(CanDirection direction)
{
    if (direction == CanDirection::Receive)
        return {framesLayout(direction), ReceiveTableTexts, ReceiveColumn::TimeOut, 0, ReceiveColumn::Byte1};
    return {framesLayout(direction), SendTableTexts, SendColumn::Time, SendColumn::OnTimer, SendColumn::Byte1};
}

} // namespace

std::optional<ValidationFailure> validateCanFrames(const QList<RuleRow>& rows, CanDirection direction,
                                                   const TextTable& texts, RowSource source)
{
    const CanTableRules rules = rulesFor(direction);
    const int positions = canPositionCount(direction);
    const RowCheckContext context{rules.layout, texts, rules.texts.errorRow, source};
    qsizetype used = 0;
    if (auto failure = checkRowStructure(rows, context, used))
        return failure;
    const QStringList& types = rules.layout.columns.at(CanColumn::CAN_Type - 1).items;

    for (qsizetype i = 0; i < used; ++i) {
        const RuleRow& row = rows.at(i);
        if (!isYesTrimmedAnyCase(cell(row, CanColumn::Enable)))
            continue;
        const int rowNumber = int(i + 1);
        const auto fail = [&](const QString& rest, int column) { return context.fail(rowNumber, rest, column); };
        const auto text = [&](int entry) { return texts.text(entry); };

        // The compiler marks a 29-bit identifier only for the 2.0B type; every other frame goes out
        // with 11 bits, so that is the range it is checked against.
        if (auto failure =
                checkChoice(cell(row, CanColumn::CAN_Type), types, true, rowNumber, CanColumn::CAN_Type, context))
            return failure;
        const bool is29Bit = trimBlanks(cell(row, CanColumn::CAN_Type)) == CanType29Bit;
        if (!is29Bit && !readsAsIntegerIn(cell(row, CanColumn::COBID), 0, DeviceLimits::MaxCobId11Bit))
            return fail(text(rules.texts.cob11Bit), CanColumn::COBID);
        if (is29Bit && !readsAsIntegerIn(cell(row, CanColumn::COBID), 0, DeviceLimits::MaxCobId29Bit))
            return fail(text(rules.texts.cob29Bit), CanColumn::COBID);
        const int dimension = toIntOrDefault(cell(row, CanColumn::Dim), -1);
        if (dimension < 1 || dimension > 8)
            return fail(text(rules.texts.dimension), CanColumn::Dim);
        // An unchecked period still reaches the image when it is a number: it must fit there too.
        const bool timeChecked = rules.timerColumn == 0 || isYesTrimmedAnyCase(cell(row, rules.timerColumn));
        const QString& time = cell(row, rules.timeColumn);
        if (timeChecked ? !readsAsIntegerIn(time, 0, DeviceLimits::MaxTime)
                        : !integerFitsIfAny(time, 0, DeviceLimits::MaxTime))
            return fail(text(rules.texts.time), rules.timeColumn);
        for (int k = 1; k <= dimension; ++k) {
            const int column = rules.firstByteColumn + k - 1;
            const QString position = trimBlanks(cell(row, column));
            if (position.isEmpty() || position == QLatin1String("None"))
                continue;
            if (!readsAsIntegerIn(cell(row, column), 0, positions - 1)) {
                const QString byteText = text(k == 1 ? rules.texts.byte1 : rules.texts.byte2 + k - 2);
                return fail(byteText + QString::number(positions - 1) + text(rules.texts.orNone), column);
            }
        }
    }
    return std::nullopt;
}

QString duplicateFramesQuestion(const QList<RuleRow>& rows, const TextTable& texts)
{
    const qsizetype used = usedRowCount(rows, receiveFramesLayout());
    // The identifier as the device gets it: its value, and bit 31 for a 29-bit one.
    QHash<qint64, int> firstRowOf;
    for (qsizetype i = 0; i < used; ++i) {
        const RuleRow& row = rows.at(i);
        if (!isYesTrimmedAnyCase(cell(row, CanColumn::Enable)))
            continue;
        const std::optional<int> value = readInteger(cell(row, CanColumn::COBID));
        if (!value)
            continue;
        const bool is29Bit = trimBlanks(cell(row, CanColumn::CAN_Type)) == CanType29Bit;
        const qint64 identifier = qint64(*value) | (is29Bit ? qint64(CanExtendedId) : 0);
        const auto earlier = firstRowOf.constFind(identifier);
        if (earlier == firstRowOf.constEnd()) {
            firstRowOf.insert(identifier, int(i + 1));
            continue;
        }
        return texts.text(TextId::SameFrameRows) + QString::number(*earlier) + texts.text(TextId::SameFrameAnd) +
               QString::number(i + 1) + texts.text(TextId::SameFrameQuestion);
    }
    return QString();
}

} // namespace kalidor
