#include "tables/RuleFile.h"

#include "common/FileSaving.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "common/XmlElement.h"
#include "common/XmlOutput.h"

namespace kalidor {

namespace {

const QString RowElement = QStringLiteral("row");

RuleRow loadRow(const XmlElement& element, const RuleFileLayout& layout)
{
    const RowAttributes attributes(element, layout);
    RuleRow row = layout.emptyRow();
    QList<bool> absent(layout.columnCount(), false);
    for (int i = 0; i < layout.columnCount(); ++i) {
        const std::optional<QString> value = attributes.text(i + 1);
        absent[i] = !value.has_value();
        row[i] = value.value_or(layout.columns.at(i).missingValue);
    }
    if (layout.completeLoadedRow)
        layout.completeLoadedRow(row, absent);
    return row;
}

} // namespace

std::optional<QString> RowAttributes::text(int column) const
{
    return m_element.attribute(m_layout.attribute(column));
}

std::optional<int> RowAttributes::integer(int column) const
{
    const std::optional<QString> value = text(column);
    return value ? readInteger(*value) : std::nullopt;
}

Result<QList<RuleRow>> readRuleFile(const QString& path, const RuleFileLayout& layout)
{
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
    for (const XmlElement& element : document->children)
        rows.append(loadRow(element, layout));
    return rows;
}

qsizetype usedRowCount(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    const qsizetype limit = std::min<qsizetype>(rows.size(), layout.tableRows);
    for (qsizetype i = 0; i < limit; ++i) {
        if (trimBlanks(cell(rows.at(i), layout.keyColumn)).isEmpty())
            return i;
    }
    return limit;
}

QByteArray ruleFileContent(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    const qsizetype used = usedRowCount(rows, layout);
    return buildXml([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(layout.rootElement);
        for (qsizetype r = 0; r < used; ++r) {
            xml.writeEmptyElement(RowElement);
            for (int i = 0; i < layout.columnCount(); ++i)
                xml.writeAttribute(layout.columns.at(i).attribute, rows.at(r).value(i));
        }
        xml.writeEndElement();
        xml.writeComment(layout.versionComment);
    });
}

Status writeRuleFile(const QString& path, const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    return saveFile(path, ruleFileContent(rows, layout));
}

} // namespace kalidor
