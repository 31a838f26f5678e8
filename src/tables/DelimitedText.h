#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kalidor {

// Text of records and fields as spreadsheets write it (RFC 4180): fields between separators, one
// record per line; a field holding the separator, a quote or a line break is put in quotes, its
// quotes doubled. CSV files use a comma or, in locales with a decimal comma, a semicolon; the
// clipboard of a spreadsheet uses tabs.

// One record and the line it starts on (from 1).
struct DelimitedRecord {
    QStringList fields;
    int line = 1;
};

// How a quote that does not open a field is taken.
enum class QuoteRule {
    Strict,  // an error: a CSV file that is not what a spreadsheet writes is refused
    Lenient, // a quote like any other character (text copied from anywhere but a spreadsheet)
};

// What went wrong where, when a text cannot be read as records.
struct DelimitedError {
    enum class Kind { UnclosedQuote, TextAfterQuote, QuoteInField };
    Kind kind;
    int line; // where the field in question starts (UnclosedQuote) or where the fault is
};

// The records of `text`; lines end with CR LF, LF or CR, and the line end after the last record is
// optional. An empty text has no records. On a fault, `error` is set and the records read so far
// are returned.
QList<DelimitedRecord> readDelimited(QStringView text, QChar separator, QuoteRule quotes,
                                     std::optional<DelimitedError>& error);

// The records as text: fields quoted only where needed, each record ended by `lineEnd`.
QString writeDelimited(const QList<QStringList>& records, QChar separator, QStringView lineEnd);

// The separator of a CSV file, recognised by its first line: the first of comma, semicolon or tab
// that occurs outside quotes (a comma when none does: a file of one column).
QChar separatorOf(QStringView text);

} // namespace kalidor
