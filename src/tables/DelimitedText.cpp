/*
 * Reads and writes separator-delimited text with double-quoted fields. readDelimited splits text
 * into records of fields, keeping the line where each record starts and the line of any error;
 * writeDelimited quotes only the fields that need it; separatorOf picks the separator from the
 * first line.
 */
#include "tables/DelimitedText.h"

namespace kalidor {

namespace {

constexpr QChar Quote = u'"';

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Steps over the line end at `i` (CR LF counts as one) and counts the line.
void skipLineEnd(QStringView text, qsizetype& i, int& line)
{
    // i must be at a CR or LF.
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        ++i;
    ++i;
    ++line;
}

// Blanks at either end are quoted too, so no reader takes them for padding.
bool needsQuotes(QStringView field, QChar separator)
{
    // A field like " a" or "a " is quoted; an empty field is not.
    if (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()))
        return true;
    for (const QChar c : field) {
        if (c == separator || c == Quote || isLineEnd(c))
            return true;
    }
    return false;
}

} // namespace

QList<DelimitedRecord> readDelimited(QStringView text, QChar separator, QuoteRule quotes,
                                     std::optional<DelimitedError>& error)
{
    // Empty text gives no records and no error. A line end at the very end adds no record, but an
    // empty line inside the text gives a record with one empty field.
    error.reset();
    QList<DelimitedRecord> records;
    qsizetype i = 0;
    int line = 1;
    while (i < text.size()) {
        DelimitedRecord record{{}, line};
        // One field per turn; the record ends at a line end or the end of the text.
        while (true) {
            QString field;
            // Only a quote as a field's first character opens a quoted field; after a blank, as in
            // ` "a"`, the field is unquoted.
            if (i < text.size() && text.at(i) == Quote) {
                const int opened = line;
                ++i;
                while (true) {
                    if (i >= text.size()) {
                        error = DelimitedError{DelimitedError::Kind::UnclosedQuote, opened};
                        // On an error the records before the failing one are returned, and an
                        // unclosed quote is reported at the line where it opened.
                        return records;
                    }
                    const QChar c = text.at(i);
                    if (c == Quote) {
                        if (i + 1 < text.size() && text.at(i + 1) == Quote) {
                            field += Quote;
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line ends kept inside the field are counted so later errors name the right
                    // line; CR LF counts once, at its LF.
                    if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text.at(i + 1) == u'\n')))
                        ++line;
                    field += c;
                    ++i;
                }
                // After the closing quote only a separator, a line end or the end of the text may
                // follow: `"ab"c` fails as TextAfterQuote.
                if (i < text.size() && text.at(i) != separator && !isLineEnd(text.at(i))) {
                    error = DelimitedError{DelimitedError::Kind::TextAfterQuote, line};
                    return records;
                }
            } else {
                const qsizetype start = i;
                while (i < text.size() && text.at(i) != separator && !isLineEnd(text.at(i))) {
                    // Strict refuses any quote in an unquoted field; Lenient keeps it as text.
                    if (text.at(i) == Quote && quotes == QuoteRule::Strict) {
                        error = DelimitedError{DelimitedError::Kind::QuoteInField, line};
                        return records;
                    }
                    ++i;
                }
                field = text.mid(start, i - start).toString();
            }
            record.fields.append(field);
            // A separator just before a line end or the text's end adds a last empty field: "a,"
            // reads as "a" and "".
            if (i < text.size() && text.at(i) == separator) {
                ++i;
                continue;
            }
            break;
        }
        if (i < text.size())
            skipLineEnd(text, i, line);
        records.append(record);
    }
    return records;
}

QString writeDelimited(const QList<QStringList>& records, QChar separator, QStringView lineEnd)
{
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype f = 0; f < record.size(); ++f) {
            if (f > 0)
                text += separator;
            const QString& field = record.at(f);
            if (needsQuotes(field, separator)) {
                QString doubled = field;
                // Quotes inside are doubled: say "hi" is written as "say ""hi""".
                doubled.replace(Quote, QStringLiteral("\"\""));
                text += Quote + doubled + Quote;
            } else {
                text += field;
            }
        }
        // Every record ends with lineEnd, the last one too.
        text += lineEnd;
    }
    return text;
}

QChar separatorOf(QStringView text)
{
    // Each quote flips the state, so a doubled quote leaves it unchanged; the first comma,
    // semicolon or tab outside quotes wins: `a;b,c` gives ';', and a first line with none gives
    // ','.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && isLineEnd(c))
            break;
        else if (!quoted && (c == u',' || c == u';' || c == u'\t'))
            return c;
    }
    return u',';
}

} // namespace kalidor
