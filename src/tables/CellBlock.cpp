/*
 * Moves blocks of cells between the clipboard and a rule table. cellBlockText and cellBlockOf
 * convert a block to and from tab-separated text through the delimited writer and reader.
 * planPaste lays a block over the table from a start cell and checks each cell inside with
 * cellRefusal, and pasteRefusalText turns that plan's refusals and cells outside the table into
 * the message for the user. Nothing here writes to the table: the plan only describes the paste.
 */
#include "tables/CellBlock.h"

#include "common/ControlEscapes.h"
#include "common/XmlOutput.h"
#include "lang/TextId.h"
#include "tables/DelimitedText.h"

#include <algorithm>

namespace kalidor {

namespace {

// Refused cells listed by name before the rest is only counted.
constexpr int ListedRefusals = 12;

// A value outside the enum gives an empty text.
QString refusalText(CellRefusal refusal, const TextTable& texts)
{
    switch (refusal) {
    case CellRefusal::NotAnItem:
        return texts.text(TextId::PasteNotItem);
    case CellRefusal::NotCheckBox:
        return texts.text(TextId::PasteNotCheckBox);
    case CellRefusal::LineBreak:
        return texts.text(TextId::PasteLineBreak);
    case CellRefusal::Unwritable:
        return texts.text(TextId::PasteUnwritable);
    }
    return QString();
}

} // namespace

QString cellBlockText(const QList<QStringList>& block)
{
    // Every row, the last too, ends with "\n"; cells holding a tab, quote, line break or edge
    // blanks are quoted.
    return writeDelimited(block, u'\t', u"\n");
}

QList<QStringList> cellBlockOf(const QString& text)
{
    std::optional<DelimitedError> fault;
    // Lenient reading keeps a quote inside an unquoted cell as text, so only an unclosed quote or
    // text after a closing quote sends the text to the fallback below.
    const QList<DelimitedRecord> records = readDelimited(text, u'\t', QuoteRule::Lenient, fault);
    QList<QStringList> block;
    if (!fault) {
        for (const DelimitedRecord& record : records)
            block.append(record.fields);
        return block;
    }
    // Not a spreadsheet's text: lines and tabs, quotes kept.
    QString plain = text;
    // CR LF and lone CR become LF, and one trailing line end is dropped so it adds no empty row:
    // "\"a\tb\n" gives one row of "\"a" and "b".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (plain.endsWith(u'\n'))
        plain.chop(1);
    for (const QString& line : plain.split(u'\n'))
        block.append(line.split(u'\t'));
    return block;
}

std::optional<CellRefusal> cellRefusal(const RuleColumn& column, const QString& text)
{
    // The checks run in this order, so a text with a line break is refused as LineBreak even in a
    // fixed list it is not an item of.
    if (text.contains(u'\n') || text.contains(u'\r'))
        return CellRefusal::LineBreak;
    // A negative position means no unwritable character was found.
    if (firstUnwritableCharacter(text) >= 0)
        return CellRefusal::Unwritable;
    switch (column.editor) {
    case EditorKind::FixedList:
        if (!column.items.contains(text))
            return CellRefusal::NotAnItem;
        break;
    case EditorKind::CheckBox:
        // Case and blanks matter: "y" or " Y" is refused here.
        if (text != QLatin1String("Y") && text != QLatin1String("N"))
            return CellRefusal::NotCheckBox;
        break;
    case EditorKind::Text:
    case EditorKind::EditableList:
        break;
    }
    return std::nullopt;
}

bool PastePlan::refusedAny() const
{
    // A paste counts as refused when any cell falls outside the table, not only when a cell inside
    // it is refused.
    return outside > 0 || std::any_of(cells.cbegin(), cells.cend(), [](const PastedCell& c) { return c.refusal; });
}

PastePlan planPaste(const QList<QStringList>& block, int row, int column, const RuleFileLayout& layout)
{
    PastePlan plan;
    for (qsizetype r = 0; r < block.size(); ++r) {
        const QStringList& cells = block.at(r);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const int targetRow = row + int(r);
            const int targetColumn = column + int(c);
            // Rows and columns count from 1, so a target equal to tableRows or columnCount is
            // still inside. Pasting 2 rows of 3 cells at row 4, column 5 of a 4-row, 6-column
            // table plans (4,5) and (4,6) and counts 4 cells outside; refused cells stay in the
            // plan with their reason.
            if (targetRow > layout.tableRows || targetColumn > layout.columnCount()) {
                ++plan.outside;
                continue;
            }
            const QString& text = cells.at(c);
            plan.cells.append({targetRow, targetColumn, text, cellRefusal(layout.columns.at(targetColumn - 1), text)});
        }
    }
    return plan;
}

QString pasteRefusalText(const PastePlan& plan, const RuleFileLayout& layout, const TextTable& texts)
{
    QStringList lines{texts.text(TextId::PasteRefused)};
    int refused = 0;
    for (const PastedCell& cell : plan.cells) {
        if (!cell.refusal)
            continue;
        // Every refused cell is counted but only the first 12 are listed: with 15 refused, the
        // PasteMore line adds 3.
        if (++refused > ListedRefusals)
            continue;
        const RuleColumn& column = layout.columns.at(cell.column - 1);
        lines.append(texts.text(TextId::TableRow) + QStringLiteral("%1, %2: \"%3\": %4")
                                                        .arg(QString::number(cell.row), texts.text(column.header),
                                                             messageExcerpt(cell.text),
                                                             refusalText(*cell.refusal, texts)));
    }
    if (refused > ListedRefusals)
        lines.append(texts.text(TextId::PasteMore) + QString::number(refused - ListedRefusals));
    if (plan.outside > 0)
        lines.append(texts.text(TextId::PasteOutside) + QString::number(plan.outside));
    return lines.join(u'\n');
}

} // namespace kalidor
