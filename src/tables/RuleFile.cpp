/*
 * Reads and writes the XML rule files and answers the row-count questions that the dialogs and
 * checks share. Loading turns each child of the root into a full RuleRow through completeRow,
 * which fills absent attributes and then runs the layout's optional hook. Saving writes only the
 * rows that usedRowCount keeps, each as an empty row element carrying every column's attribute,
 * followed by the version comment. cellBeyondFileSize works from the same bytes as ruleFileContent
 * to find where a file would grow past a size limit.
 */
#include "tables/RuleFile.h"

#include "common/FileSaving.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"

namespace kalidor {

namespace {

const QString RowElement = QStringLiteral("row");

// The bytes one attribute takes in a file, escapes and the blank before it included.
qsizetype attributeBytes(const QString& name, const QString& value)
{
    // Measured as the difference between two serialisations, so buildXml's own escaping and
    // quoting are counted. For name a and value x"y the result is 13: a blank, a, =, two quotes,
    // x, &quot; and y.
    const QString element = QStringLiteral("r");
    const QByteArray bare = buildXml([&](QXmlStreamWriter& xml) { xml.writeEmptyElement(element); });
    const QByteArray with = buildXml([&](QXmlStreamWriter& xml) {
        xml.writeEmptyElement(element);
        xml.writeAttribute(name, value);
    });
    return with.size() - bare.size();
}

} // namespace

RuleRow completeRow(const RuleFileLayout& layout, const std::function<std::optional<QString>(int column)>& value)
{
    RuleRow row = layout.emptyRow();
    // absent[i] records whether column i + 1 was given at all; an empty text counts as given.
    QList<bool> absent(layout.columnCount(), false);
    for (int i = 0; i < layout.columnCount(); ++i) {
        // `value` is called once per column, in order from 1.
        const std::optional<QString> given = value(i + 1);
        absent[i] = !given.has_value();
        row[i] = given.value_or(layout.columns.at(i).missingValue);
    }
    // The hook runs only after every cell is filled, so it can look at the whole row.
    if (layout.completeLoadedRow)
        layout.completeLoadedRow(row, absent);
    return row;
}

std::optional<QString> RowAttributes::text(int column) const
{
    return m_element.attribute(m_layout.attribute(column));
}

std::optional<int> RowAttributes::integer(int column) const
{
    const std::optional<QString> value = text(column);
    // Absent and unreadable both give nullopt; callers cannot tell them apart.
    return value ? readInteger(*value) : std::nullopt;
}

Result<QList<RuleRow>> readRuleFile(const QString& path, const RuleFileLayout& layout)
{
    // A missing file gives a nullopt document, which ruleRowsOf turns into no rows; only read or
    // parse errors fail.
    const Result<std::optional<XmlElement>> document = readOptionalXmlFile(path);
    if (!document)
        return Result<QList<RuleRow>>::failure(document.error());
    return Result<QList<RuleRow>>::success(ruleRowsOf(document.value(), layout));
}

QList<RuleRow> ruleRowsOf(const std::optional<XmlElement>& document, const RuleFileLayout& layout)
{
    QList<RuleRow> rows;
    if (!document)
        return rows;
    rows.reserve(qsizetype(document->children.size()));
    // Each child of the root becomes one row, in document order.
    for (const XmlElement& element : document->children) {
        const RowAttributes attributes(element, layout);
        rows.append(completeRow(layout, [&](int column) { return attributes.text(column); }));
    }
    return rows;
}

qsizetype usedRowCount(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    // Example: with 5 rows, tableRows 4 and the key blank at index 2, the result is 2; with no
    // blank key it is 4.
    const qsizetype limit = std::min<qsizetype>(rows.size(), layout.tableRows);
    for (qsizetype i = 0; i < limit; ++i) {
        if (trimBlanks(cell(rows.at(i), layout.keyColumn)).isEmpty())
            return i;
    }
    return limit;
}

bool rowHasContent(const RuleRow& row, const RuleFileLayout& layout)
{
    for (int column = 1; column <= layout.columnCount(); ++column) {
        // Check-box cells are skipped, so a row whose only values are ticks counts as empty.
        if (layout.columns.at(column - 1).editor != EditorKind::CheckBox && !trimBlanks(cell(row, column)).isEmpty())
            return true;
    }
    return false;
}

qsizetype contentRowCount(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    qsizetype count = rows.size();
    // Only trailing rows without content are dropped; empty rows between used ones stay counted.
    while (count > 0 && !rowHasContent(rows.at(count - 1), layout))
        --count;
    return count;
}

QByteArray ruleFileContent(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    const qsizetype used = usedRowCount(rows, layout);
    return buildXml([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(layout.rootElement);
        // Rows after the first blank key, or beyond the table, are not written.
        for (qsizetype r = 0; r < used; ++r) {
            xml.writeEmptyElement(RowElement);
            for (int i = 0; i < layout.columnCount(); ++i)
                xml.writeAttribute(layout.columns.at(i).attribute, rows.at(r).value(i));
        }
        xml.writeEndElement();
        // The comment is written after the root's end tag.
        xml.writeComment(layout.versionComment);
    });
}

std::optional<FileCell> cellBeyondFileSize(const QList<RuleRow>& rows, const RuleFileLayout& layout, qsizetype maxBytes)
{
    const qsizetype used = usedRowCount(rows, layout);
    // A bound first, cheap for every validation: no character takes more than six bytes ("&quot;").
    qsizetype most = layout.rootElement.size() * 2 + layout.versionComment.size() + 16;
    for (qsizetype r = 0; r < used; ++r) {
        most += RowElement.size() + 4;
        for (int i = 0; i < layout.columnCount(); ++i)
            most += layout.columns.at(i).attribute.size() + 4 + rows.at(r).value(i).size() * 6;
    }
    // Only when the cheap bound exceeds the limit are the real bytes built; if they fit, there is
    // no cell to report.
    if (most <= maxBytes || ruleFileContent(rows, layout).size() <= maxBytes)
        return std::nullopt;
    // Counts "<" + root + ">", then for each row "<row" and "/>" (3 bytes plus the name), adding
    // cells until the total first passes maxBytes.
    qsizetype bytes = layout.rootElement.size() + 2;
    for (qsizetype r = 0; r < used; ++r) {
        bytes += RowElement.size() + 3;
        for (int i = 0; i < layout.columnCount(); ++i) {
            bytes += attributeBytes(layout.columns.at(i).attribute, rows.at(r).value(i));
            if (bytes > maxBytes)
                return FileCell{int(r + 1), i + 1};
        }
    }
    // Only the closing tag and the version comment went beyond: the last cell is where.
    return used > 0 ? std::optional<FileCell>(FileCell{int(used), layout.columnCount()}) : std::nullopt;
}

Status writeRuleFile(const QString& path, const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    // The bytes are built here in full and handed to saveReadableFile.
    return saveReadableFile(path, ruleFileContent(rows, layout));
}

} // namespace kalidor
