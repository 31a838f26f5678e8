/*
 * Converts rule rows to and from CSV text for spreadsheets. Writing puts a byte-order mark, a
 * header of attribute names and every row through writeDelimited, with commas and CR LF. Reading
 * strips the mark, refuses bytes that are not UTF-8, parses with the separator the first line
 * shows, and drops blank lines. It then maps the header's names to table columns and fills each
 * row through completeRow, so columns the header leaves out take their missing values. Each error
 * comes back as one message prefixed with the file line it concerns.
 */
#include "tables/RuleCsv.h"

#include "common/ControlEscapes.h"
#include "lang/TextId.h"
#include "tables/DelimitedText.h"

#include <QStringDecoder>

namespace kalidor {

namespace {

// The UTF-8 byte-order mark: prepended on writing, skipped on reading.
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Builds the shared message form: the localized "line" text, the number, ": ", then the message.
QString lineMessage(const TextTable& texts, int line, const QString& message)
{
    return texts.text(TextId::CsvLine) + QString::number(line) + QStringLiteral(": ") + message;
}

// The line (from 1) of the first byte sequence that is not UTF-8, or 0 when all of it is.
int firstLineNotUtf8(const QByteArray& bytes)
{
    int line = 1;
    qsizetype start = 0;
    // Lines are counted by LF bytes only. Using <= also decodes the empty segment after a final
    // LF, which never errs.
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // A fresh stateless decoder per line keeps one line's error from carrying into the next.
        // Since an LF byte never occurs inside a UTF-8 multibyte sequence, splitting on it cuts no
        // valid character.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoded text itself is unused; decoding is what sets hasError.
        const QString decoded = decoder(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
        ++line;
    }
    return 0;
}

QString delimitedErrorText(DelimitedError::Kind kind, const TextTable& texts)
{
    switch (kind) {
    case DelimitedError::Kind::UnclosedQuote:
        return texts.text(TextId::CsvUnclosedQuote);
    case DelimitedError::Kind::TextAfterQuote:
        return texts.text(TextId::CsvTextAfterQuote);
    case DelimitedError::Kind::QuoteInField:
        return texts.text(TextId::CsvQuoteInValue);
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

// The text without the blanks trimBlanks removes, without a copy: a header may be a whole file.
QStringView withoutBlanks(QStringView text)
{
    // Every character up to U+0020 counts as a blank, control characters included.
    while (!text.isEmpty() && text.front().unicode() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= u' ')
        text.chop(1);
    return text;
}

// A line that held no text at all: no value in it, not even a separator.
bool isBlankLine(const DelimitedRecord& record)
{
    // An empty line parses as one empty field, so it is dropped; ",," gives three empty fields and
    // is kept.
    return record.fields.size() == 1 && record.fields.first().isEmpty();
}

// The table column (from 1) each field of the header names.
Result<QList<int>> headerColumns(const DelimitedRecord& header, const RuleFileLayout& layout, const TextTable& texts)
{
    QList<int> columns;
    for (const QString& field : header.fields) {
        const QStringView name = withoutBlanks(field);
        int found = 0;
        // Names are compared without regard to case, and the first column whose attribute matches
        // wins.
        for (int column = 1; column <= layout.columnCount() && found == 0; ++column) {
            if (layout.attribute(column).compare(name, Qt::CaseInsensitive) == 0)
                found = column;
        }
        // An unknown name fails and lists every attribute of the layout, so the user sees what is
        // accepted.
        if (found == 0) {
            QStringList known;
            for (const RuleColumn& column : layout.columns)
                known.append(column.attribute);
            return Result<QList<int>>::failure(
                lineMessage(texts, header.line,
                            texts.text(TextId::CsvUnknownColumn) + u'"' + messageExcerpt(name) + u'"' +
                                texts.text(TextId::CsvKnownColumns) + known.join(QStringLiteral(", "))));
        }
        // Naming a column twice would make its value ambiguous, so it is refused.
        if (columns.contains(found))
            return Result<QList<int>>::failure(lineMessage(
                texts, header.line, texts.text(TextId::CsvDuplicateColumn) + u'"' + layout.attribute(found) + u'"'));
        // columns[f] is the table column of field f; a header naming column 3 and then column 1
        // gives [3, 1].
        columns.append(found);
    }
    return Result<QList<int>>::success(columns);
}

// A line that names the columns again (a second header pasted in, files joined): every value is
// the name of the column it stands in.
bool repeatsHeader(const DelimitedRecord& record, const QList<int>& columns, const RuleFileLayout& layout)
{
    // The caller guarantees that the record has exactly as many fields as `columns`, so at(f)
    // stays in range.
    for (qsizetype f = 0; f < record.fields.size(); ++f) {
        if (layout.attribute(columns.at(f)).compare(withoutBlanks(record.fields.at(f)), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

QByteArray ruleCsvContent(const QList<RuleRow>& rows, const RuleFileLayout& layout)
{
    QList<QStringList> records;
    records.reserve(rows.size() + 1);
    QStringList header;
    // Every column of the layout is written, in column order, so the file reads back with the same
    // header.
    for (const RuleColumn& column : layout.columns)
        header.append(column.attribute);
    records.append(header);
    // Every row passed in is written as it stands, not only the used rows that ruleFileContent
    // keeps.
    for (const RuleRow& row : rows)
        records.append(row);
    return ByteOrderMark + writeDelimited(records, u',', u"\r\n").toUtf8();
}

Result<CsvRows> readRuleCsv(const QByteArray& bytes, const RuleFileLayout& layout, const TextTable& texts)
{
    using Failure = Result<CsvRows>;
    const QByteArray body = bytes.startsWith(ByteOrderMark) ? bytes.sliced(ByteOrderMark.size()) : bytes;
    // This check runs before conversion because QString::fromUtf8 would silently replace bad bytes
    // with U+FFFD.
    if (const int line = firstLineNotUtf8(body); line > 0)
        return Failure::failure(lineMessage(texts, line, texts.text(TextId::CsvNotUtf8)));
    const QString text = QString::fromUtf8(body);

    std::optional<DelimitedError> fault;
    // Strict quoting refuses any quote a spreadsheet would not write.
    QList<DelimitedRecord> records = readDelimited(text, separatorOf(text), QuoteRule::Strict, fault);
    // On a fault, the records parsed so far are discarded, and only the fault's line and kind are
    // reported.
    if (fault)
        return Failure::failure(lineMessage(texts, fault->line, delimitedErrorText(fault->kind, texts)));
    // Removing blank lines first lets the header follow blank lines; each record keeps its own
    // line number for messages.
    records.removeIf(isBlankLine);
    if (records.isEmpty())
        return Failure::failure(lineMessage(texts, 1, texts.text(TextId::CsvNoHeader)));

    const Result<QList<int>> columns = headerColumns(records.first(), layout, texts);
    if (!columns)
        return Failure::failure(columns.error());
    CsvRows read;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const DelimitedRecord& record = records.at(r);
        // Each data line needs exactly one value per header field, counted here as "found /
        // expected".
        if (record.fields.size() != columns.value().size())
            return Failure::failure(
                lineMessage(texts, record.line,
                            texts.text(TextId::CsvValueCount) +
                                QStringLiteral("%1 / %2").arg(record.fields.size()).arg(columns.value().size())));
        if (repeatsHeader(record, columns.value(), layout))
            return Failure::failure(lineMessage(texts, record.line, texts.text(TextId::CsvHeaderRepeated)));
        // This is tested before appending, so with tableRows 32 the 33rd data record fails and
        // names its own line.
        if (read.rows.size() == layout.tableRows)
            return Failure::failure(lineMessage(
                texts, record.line, texts.text(TextId::CsvTooManyRows) + QString::number(layout.tableRows)));
        // Column numbers are looked up in the header map; a column the header does not name yields
        // nullopt, so completeRow gives it the missing value.
        read.rows.append(completeRow(layout, [&](int column) -> std::optional<QString> {
            const qsizetype field = columns.value().indexOf(column);
            return field < 0 ? std::nullopt : std::optional<QString>(record.fields.at(field));
        }));
        // `lines` stays parallel to `rows`, one entry for each.
        read.lines.append(record.line);
    }
    return Result<CsvRows>::success(read);
}

} // namespace kalidor
