/*
 * Validates the rows of a rule table or file before they are saved. checkRowStructure decides how
 * many rows count, then runs the two file-level checks on just those rows; the per-cell helpers
 * test device characters, keyword choices and integer ranges. Every failure goes through
 * RowCheckContext::fail, so messages share the table's "Error row N" prefix and carry a row and
 * column (both from 1) for the cursor. Each check stops at the first fault, scanning rows in order
 * and columns left to right.
 */
#include "tables/RowChecks.h"

#include "common/ControlEscapes.h"
#include "common/FileReading.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlOutput.h"
#include "lang/TextId.h"
#include "tables/RowFailure.h"

namespace kalidor {

namespace {

// The highest character the device can keep in its one byte per character.
constexpr char16_t LastDeviceCharacter = 0x00FF;

// A key cell holding only blanks counts as blank, since it is trimmed before the test.
bool keyBlank(const RuleRow& row, const RuleFileLayout& layout)
{
    return trimBlanks(cell(row, layout.keyColumn)).isEmpty();
}

// Wraps the text in curly typographic quotes for a message.
QString quoted(const QString& text)
{
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

// A character XML cannot hold would be dropped when the file is written, and the device would get
// another text than the cell shows.
std::optional<ValidationFailure> checkUnwritableCharacters(const QList<RuleRow>& rows, const RowCheckContext& context)
{
    // Rows are numbered from 1 in the message (r + 1), and columns run from 1 to the row's own
    // size.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const RuleRow& row = rows.at(r);
        for (int column = 1; column <= row.size(); ++column) {
            const QString& text = cell(row, column);
            const qsizetype at = firstUnwritableCharacter(text);
            if (at < 0)
                continue;
            // The message shows the character's code rather than the character itself.
            return context.fail(int(r + 1),
                                context.texts.text(TextId::UnwritableBefore) + characterCode(text.at(at).unicode()) +
                                    context.texts.text(TextId::UnwritableAfter),
                                column);
        }
    }
    return std::nullopt;
}

// A file the program could not read back would lose every rule at the next opening.
std::optional<ValidationFailure> checkFileRoom(const QList<RuleRow>& rows, const RowCheckContext& context)
{
    // For a file, every row has its key cell and the count is within tableRows, so the
    // usedRowCount inside this call keeps every row passed in.
    const std::optional<FileCell> beyond = cellBeyondFileSize(rows, context.layout, MaxTextFileSize);
    if (!beyond)
        return std::nullopt;
    return context.fail(beyond->row,
                        context.texts.text(TextId::FileRoomBefore) + QString::number(MaxTextFileSize) +
                            context.texts.text(TextId::FileRoomAfter),
                        beyond->column);
}

} // namespace

// Only prefixes the table's error-row text and the number; `rest` must carry its own leading
// punctuation.
ValidationFailure RowCheckContext::fail(int rowNumber, const QString& rest, int column) const
{
    return rowFailure(texts, errorRowText, rowNumber, rest, column);
}

std::optional<ValidationFailure> checkRowStructure(const QList<RuleRow>& rows, const RowCheckContext& context,
                                                   qsizetype& taken)
{
    const RuleFileLayout& layout = context.layout;
    const TextTable& texts = context.texts;
    // Cleared first so that a caller reading `taken` after a failure sees 0.
    taken = 0;
    // The failing row is tableRows + 1, the first that does not fit. For example, 33 rows against
    // a 32-row table fail at row 33.
    if (rows.size() > layout.tableRows) {
        return context.fail(layout.tableRows + 1,
                            texts.text(TextId::TooManyRowsBefore) + QString::number(layout.tableRows) +
                                texts.text(TextId::TooManyRowsAfter),
                            layout.keyColumn);
    }
    qsizetype saved = 0;
    // A file has no trailing empty rows, so any row without a key is a fault rather than the end
    // of the rules.
    if (context.source == RowSource::File) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (keyBlank(rows.at(i), layout))
                return context.fail(int(i + 1), texts.text(TextId::NoKeyCell), layout.keyColumn);
        }
        saved = rows.size();
    } else {
        // Row `saved` (from 0) is the first with a blank key, so the scan below starts one past
        // it. For example, with 5 rows and blank keys from index 2, indexes 3 and 4 are checked; a
        // key at index 3 fails on row 3 (the empty row) and names row 4.
        saved = usedRowCount(rows, layout);
        for (qsizetype i = saved + 1; i < rows.size(); ++i) {
            if (!keyBlank(rows.at(i), layout)) {
                return context.fail(int(saved + 1),
                                    texts.text(TextId::EmptyRowBefore) + QString::number(i + 1) +
                                        texts.text(TextId::EmptyRowAfter),
                                    layout.keyColumn);
            }
        }
    }
    // Only these rows are written, so later rows cannot break the file.
    const QList<RuleRow> savedRows = rows.first(saved);
    if (auto failure = checkUnwritableCharacters(savedRows, context))
        return failure;
    if (auto failure = checkFileRoom(savedRows, context))
        return failure;
    // Set only once every structural check has passed.
    taken = saved;
    return std::nullopt;
}

std::optional<ValidationFailure> checkDeviceCharacters(const QString& text, int rowNumber, int column,
                                                       const RowCheckContext& context)
{
    // Works on UTF-16 units: "é" (U+00E9) passes, while "€" (U+20AC) fails on its own unit.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() <= LastDeviceCharacter)
            continue;
        // A character beyond the basic plane is shown whole, not as half a pair.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The message quotes the offending character itself, one unit or a whole surrogate pair.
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
    // Only an exactly empty cell passes here; a cell of blanks is trimmed to empty when `trimmed`
    // is set, and must then match a choice.
    if (text.isEmpty())
        return std::nullopt;
    // Both sides are uppercased in ASCII, so "yes" matches a choice "Yes", but other letters must
    // match in case.
    const QString compared = upperAscii(trimmed ? trimBlanks(text) : QStringView(text));
    for (const QString& choice : choices) {
        if (compared == upperAscii(choice))
            return std::nullopt;
    }
    // The message quotes an excerpt of the untrimmed cell and lists every choice, separated by
    // commas.
    return context.fail(rowNumber,
                        context.texts.text(TextId::ValueBefore) + quoted(messageExcerpt(text)) +
                            context.texts.text(TextId::ValueAfter) + choices.join(QStringLiteral(", ")),
                        column);
}

bool integerFitsIfAny(QStringView text, int low, int high)
{
    const std::optional<int> value = readInteger(text);
    // Only a text that readInteger reads is range-checked. With low 0 and high 255, "300" fails,
    // while "abc" passes and is left to other rules.
    return !value || (*value >= low && *value <= high);
}

} // namespace kalidor
