// CSV files and clipboard blocks of rule rows: the spreadsheet text format both ways, the import's
// errors, the paste's refusals, the changes an import makes.
#include "can/CanFrameFiles.h"
#include "lang/TextId.h"
#include "lang/TextTable.h"
#include "snmp/SnmpRulesFile.h"
#include "tables/CellBlock.h"
#include "tables/DelimitedText.h"
#include "tables/RowChecks.h"
#include "tables/RuleCsv.h"
#include "tables/TableChanges.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

// Registers RowSource as a meta-type so cellsAFileCannotKeep_data can hold it in a QTest data
// column.
Q_DECLARE_METATYPE(kalidor::RowSource)

namespace {

// Four rows, five columns: two check boxes, a fixed list, two texts.
const RuleFileLayout& smallLayout()
{
    // Built once, on the first call, by the lambda. Every test then gets the same layout through
    // the returned reference.
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("Small");
        // The second field of a column is what a row gets when a CSV leaves that column out:
        // importsWhatSpreadsheetsWrite expects Y, A and N in Enable, Kind and Flag from a file
        // that gives only Key and Note.
        l.columns = {{QStringLiteral("Enable"), QStringLiteral("Y"), 1, 11, EditorKind::CheckBox},
                     {QStringLiteral("Key"), {}, 2, 12, EditorKind::Text},
                     {QStringLiteral("Kind"),
                      QStringLiteral("A"),
                      3,
                      13,
                      EditorKind::FixedList,
                      {QStringLiteral("A"), QStringLiteral("B")}},
                     {QStringLiteral("Flag"), QStringLiteral("N"), 4, 14, EditorKind::CheckBox},
                     {QStringLiteral("Note"), {}, 5, 15, EditorKind::Text}};
        l.tableRows = 4;
        return l;
    }();
    return layout;
}

// Texts a spreadsheet and an XML file must both carry unchanged.
const QStringList AwkwardTexts{QStringLiteral("a,b"),
                               QStringLiteral("say \"hi\""),
                               QStringLiteral("two\nlines"),
                               QStringLiteral("tab\there"),
                               QStringLiteral("Größe ÿ Łódź 温度"),
                               QStringLiteral("  padded  "),
                               QStringLiteral("semi;colon"),
                               QStringLiteral("\""),
                               QString(),
                               QStringLiteral("crlf\r\nend")};

// `count` rows with every cell filled, the awkward texts spread over all columns.
QList<RuleRow> awkwardRows(const RuleFileLayout& layout, int count)
{
    // The rows are built through the layout's own emptyRow and columnCount, so they fit whichever
    // of the three rule files is passed.
    QList<RuleRow> rows;
    for (int r = 0; r < count; ++r) {
        RuleRow row = layout.emptyRow();
        // The cell takes awkward text (r + c) mod 10 and gets the row number appended. For
        // example, row 1, column 2 gets index 3, "tab\there1". The suffix also turns the empty
        // QString entry into "1", so no cell stays empty.
        for (int c = 0; c < layout.columnCount(); ++c)
            row[c] = AwkwardTexts.at((r + c) % AwkwardTexts.size()) + QString::number(r);
        // Replaces whatever the loop put in the key column with "key 0", "key 1", and so on, so
        // each row's key is plain and distinct.
        cell(row, layout.keyColumn) = QStringLiteral("key ") + QString::number(r);
        rows.append(row);
    }
    return rows;
}

// Each list of cell texts becomes one RuleRow, in order. The lists are taken as they stand,
// whatever their length.
QList<RuleRow> smallRows(const QList<QStringList>& cells)
{
    QList<RuleRow> rows;
    for (const QStringList& c : cells)
        rows.append(c);
    return rows;
}

} // namespace

// Covers the delimited-text reader, the CSV import and export of rule files, the cell checks
// before a save, the file-size bound, clipboard blocks, paste planning and the change report of an
// import.
class TestRuleCsv : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text, the records expected from it, and the line on which each record
    // starts.
    void recordsOfSpreadsheetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("crlf, last line end missing")
            << "a,b\r\nc,d" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("quoted separator, quote, line break")
            << "\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\n"
            << QList<QStringList>{{"x,y", "say \"hi\""}, {"two\r\nlines", "z"}} << QList<int>{1, 2};
        QTest::newRow("line after a multi-line value")
            << "\"a\nb\nc\",1\nnext,2\n"
            << QList<QStringList>{{"a\nb\nc", "1"}, {"next", "2"}} << QList<int>{1, 4};
        QTest::newRow("empty fields") << ",,\n" << QList<QStringList>{{"", "", ""}} << QList<int>{1};
        // A bare CR separates records just as LF and CRLF do, and a missing final line end loses
        // nothing.
        QTest::newRow("cr alone ends a line") << "a\rb" << QList<QStringList>{{"a"}, {"b"}} << QList<int>{1, 2};
    }
    void recordsOfSpreadsheetText()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<int>, lines);
        std::optional<DelimitedError> error;
        // Comma-separated with the strict quote rule. The error out-parameter must stay empty for
        // every case here.
        const QList<DelimitedRecord> read = readDelimited(text, u',', QuoteRule::Strict, error);
        QVERIFY(!error);
        QList<QStringList> fields;
        QList<int> starts;
        for (const DelimitedRecord& record : read) {
            fields.append(record.fields);
            starts.append(record.line);
        }
        QCOMPARE(fields, records);
        QCOMPARE(starts, lines);
    }

    // XML -> CSV -> XML gives the file's bytes back, for a full table of every column of each file.
    void roundTripIsByteIdentical_data()
    {
        // A data row names one rule file by a pointer to its layout. The layouts are static, so
        // the pointer stays valid.
        QTest::addColumn<const RuleFileLayout*>("layout");
        QTest::newRow("SNMP_Manager.xml") << &snmpRulesLayout();
        QTest::newRow("CAN_Rec_Frames.xml") << &receiveFramesLayout();
        QTest::newRow("CAN_Send_Frames.xml") << &sendFramesLayout();
    }
    void roundTripIsByteIdentical()
    {
        QFETCH(const RuleFileLayout*, layout);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rules.xml"));
        // A full table of every column, filled with the awkward texts, so escaping in both formats
        // is exercised on each cell.
        QVERIFY(writeRuleFile(path, awkwardRows(*layout, layout->tableRows), *layout));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();

        const Result<QList<RuleRow>> loaded = readRuleFile(path, *layout);
        QVERIFY(loaded);
        QCOMPARE(loaded.value().size(), layout->tableRows);
        const QByteArray csv = ruleCsvContent(loaded.value(), *layout);
        // The CSV export begins with the UTF-8 byte order mark.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const Result<CsvRows> read = readRuleCsv(csv, *layout, TextTable());
        QVERIFY2(read, qPrintable(read.error()));
        // The rows read back from the CSV must equal those read from the XML before the bytes are
        // compared.
        QCOMPARE(read.value().rows, loaded.value());
        // The comparison is on bytes, not rows, so any change in escaping, ordering or whitespace
        // when rows are written again fails here.
        QCOMPARE(ruleFileContent(read.value().rows, *layout), original);
    }

    // The same rows from files written the ways spreadsheets write them.
    void importsWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<QStringList>>("rows");
        // The rows come out in the layout's column order, whatever order the CSV gives its columns
        // in.
        const QList<QStringList> expected{{"Y", "k1", "B", "N", "x, y"}, {"N", "k2", "A", "Y", ""}};
        QTest::newRow("as exported") << QByteArray("\xEF\xBB\xBF"
                                                   "Enable,Key,Kind,Flag,Note\r\nY,k1,B,N,\"x, y\"\r\nN,k2,A,Y,\r\n")
                                     << expected;
        // Header names are matched after trimming and without regard to case. A quoted empty value
        // "" reads as an empty cell.
        QTest::newRow("columns in another order, names in other case")
            << QByteArray("note,FLAG, Kind ,Key,Enable\n\"x, y\",N,B,k1,Y\n\"\",Y,A,k2,N\n") << expected;
        // With semicolons as the separator, the comma in x, y needs no quotes.
        QTest::newRow("semicolons") << QByteArray("Enable;Key;Kind;Flag;Note\nY;k1;B;N;x, y\nN;k2;A;Y;\n") << expected;
        // Tab-separated, with blank lines inside and at the end skipped rather than read as empty
        // rows.
        QTest::newRow("tabs, blank lines") << QByteArray("Enable\tKey\tKind\tFlag\tNote\n\nY\tk1\tB\tN\tx, y\n"
                                                         "N\tk2\tA\tY\t\n\n")
                                           << expected;
        // Only one data row, so only one row is expected back.
        QTest::newRow("missing columns take the missing attribute's value")
            << QByteArray("Key,Note\nk1,\"x, y\"\n") << QList<QStringList>{{"Y", "k1", "A", "N", "x, y"}};
    }
    void importsWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<QStringList>, rows);
        const Result<CsvRows> read = readRuleCsv(csv, smallLayout(), TextTable());
        QVERIFY2(read, qPrintable(read.error()));
        QCOMPARE(read.value().rows, smallRows(rows));
    }

    // Every refusal names the line it found the fault on; nothing is half read.
    void refusesWhatItCannotTakeWhole_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        // Only the start of the message is compared, so the list of column names is checked only
        // as far as the first three.
        QTest::newRow("unknown column") << QByteArray("Key,Colour\nk1,red\n")
                                        << "Line 1: unknown column \"Colour\". The columns are: Enable, Key, Kind";
        QTest::newRow("column twice") << QByteArray("Key,Note,key\n") << "Line 1: a column named twice: \"Key\"";
        QTest::newRow("too many rows") << QByteArray("Key\nk1\nk2\nk3\nk4\nk5\n")
                                       << "Line 6: more rows than the table holds: 4";
        QTest::newRow("unclosed quote") << QByteArray("Key,Note\nk1,ok\nk2,\"never\nclosed\n")
                                        << "Line 3: a quoted value is not closed";
        QTest::newRow("text after a closing quote")
            << QByteArray("Key,Note\nk1,\"x\"y\n") << "Line 2: text follows the closing quote of a value";
        QTest::newRow("quote inside a value")
            << QByteArray("Key,Note\nk1,5\" pipe\n") << "Line 2: a quote inside a value that does not start with one";
        QTest::newRow("fewer values") << QByteArray("Key,Note\nk1\n") << "Line 2: the number of values differs";
        QTest::newRow("more values") << QByteArray("Key,Note\nk1,a,b\n") << "Line 2: the number of values differs";
        QTest::newRow("not UTF-8") << QByteArray("Key,Note\nk1,ok\nk2,caf\xE9\n") << "Line 3: the text is not UTF-8";
        // A BOM and a single line break hold no header, and count as empty.
        QTest::newRow("empty") << QByteArray("\xEF\xBB\xBF\r\n") << "Line 1: the file is empty";
        QTest::newRow("column names again") << QByteArray("Key,Note\nk1,a\n key ,NOTE\n")
                                            << "Line 3: the line repeats the column names of the first line";
        // A 5,000,000-character name ending in an escape. The message cuts the name to 60
        // characters and an ellipsis, which keeps it under the 300-character bound checked below.
        QTest::newRow("a name of 5 MB") << "Key," + QByteArray(5000000, 'n') + "\u001B"
                                        << "Line 1: unknown column \"" + QString(60, u'n') + "\u2026\". The columns";
        // Control characters in a quoted name are written out as \x1b escapes, not passed through.
        QTest::newRow("control characters in a name")
            << QByteArray("Key,a\x1b[2Jb\n") << "Line 1: unknown column \"a\\x1b[2Jb\"";
    }
    void refusesWhatItCannotTakeWhole()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const Result<CsvRows> read = readRuleCsv(csv, smallLayout(), TextTable());
        QVERIFY(!read);
        // Only the start of the error is compared, leaving the rest of the wording free.
        QVERIFY2(read.error().startsWith(error), qPrintable(read.error()));
        // Keeps every refusal short, whatever the size of the input.
        QVERIFY2(read.error().size() < 300, qPrintable(QString::number(read.error().size())));
    }

    // A row that is only column names is a row all the same when one of them is not its column's.
    void aRowOfOtherNamesIsARow()
    {
        const Result<CsvRows> read = readRuleCsv("Key,Note\nNote,Key\n", smallLayout(), TextTable());
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read.value().rows.size(), 1);
    }

    // A cell holding a character no XML file keeps is refused, naming its row and column, in a
    // dialog's table (the rows OK saves) and in a file alike; tab and line breaks are kept.
    void cellsAFileCannotKeep_data()
    {
        QTest::addColumn<RowSource>("source");
        // An empty error text means the rows must pass.
        QTest::addColumn<QString>("note"); // the Note cell of the second row
        QTest::addColumn<QString>("error");
        QTest::newRow("tab and line breaks") << RowSource::File << QStringLiteral("a\tb\r\nc") << QString();
        QTest::newRow("escape in a file") << RowSource::File << QStringLiteral("\u001B[2J")
                                          << "Row 2!! The character U+001B cannot be kept in a project file";
        QTest::newRow("U+FFFF in a table")
            << RowSource::Table << QStringLiteral("x\uFFFF") << "Row 2!! The character U+FFFF cannot be kept";
    }
    void cellsAFileCannotKeep()
    {
        QFETCH(RowSource, source);
        QFETCH(QString, note);
        QFETCH(QString, error);
        QList<RuleRow> rows = smallRows({{"Y", "k1", "A", "N", ""}, {"Y", "k2", "A", "N", note}});
        // This row has no key and a U+0001 in Note; a table's unused rows must not be checked, so
        // it must not be the one reported.
        if (source == RowSource::Table) // a table's unused rows: not saved, not checked
            rows.append(QStringList{"Y", "", "", "", "\u0001"});
        const TextTable texts;
        // The source decides the wording of the refusal and whether unused rows are skipped.
        const RowCheckContext context{smallLayout(), texts, TextId::TableRow, source};
        // An out-parameter. When the rows pass, it must equal 2, the two keyed rows.
        qsizetype taken = 0;
        const std::optional<ValidationFailure> failure = checkRowStructure(rows, context, taken);
        if (error.isEmpty()) {
            QVERIFY2(!failure, qPrintable(failure->message));
            QCOMPARE(taken, 2);
            return;
        }
        QVERIFY(failure);
        QVERIFY2(failure->message.startsWith(error), qPrintable(failure->message));
        // Row and column are one-based: row 2, column 5 is the Note cell.
        QCOMPARE(failure->row, 2);
        QCOMPARE(failure->column, 5);
    }

    // The cell from which the file grows beyond a bound is found from the file's bytes: a quote
    // takes six ("&quot;"), so a row of short cells can pass it.
    void cellBeyondTheFileBound()
    {
        // Row 2's Note holds 100 quotes. Written as "&quot;", they take 600 bytes.
        const QList<RuleRow> rows = smallRows(
            {{"Y", "k1", "A", "N", "a"}, {"Y", "k2", "A", "N", QString(100, u'"')}, {"Y", "k3", "A", "N", "b"}});
        const QList<RuleRow> first = rows.first(1);
        const qsizetype whole = ruleFileContent(rows, smallLayout()).size();
        // A bound equal to the whole file's size is not exceeded, so no cell is named.
        QCOMPARE(cellBeyondFileSize(rows, smallLayout(), whole), std::nullopt);
        const qsizetype afterFirst = ruleFileContent(first, smallLayout()).size();
        // Row 2 must cross a bound 100 bytes past the one-row file in its Note cell. So its first
        // four cells and the row's markup fit in those 100 bytes, and the 600 bytes of quotes do
        // not.
        const std::optional<FileCell> inQuotes = cellBeyondFileSize(rows, smallLayout(), afterFirst + 100);
        QVERIFY(inQuotes);
        QCOMPARE(inQuotes->row, 2);
        QCOMPARE(inQuotes->column, 5);
        // One byte short of the whole file, the crossing falls in the last row, row 3.
        const std::optional<FileCell> atTheEnd = cellBeyondFileSize(rows, smallLayout(), whole - 1);
        QVERIFY(atTheEnd);
        QCOMPARE(atTheEnd->row, 3);
    }

    // A block copied from a spreadsheet: tabs, quotes around what needs them, a last line end.
    void clipboardBlocksBothWays()
    {
        const QList<QStringList> block{{"a", "tab\there", "say \"hi\""}, {"two\nlines", "", "x"}};
        const QString text = cellBlockText(block);
        // Only cells holding a tab, quote or line break get quotes, with inner quotes doubled. The
        // empty cell stays empty between two tabs, and the block ends with a line break.
        QCOMPARE(text, QStringLiteral("a\t\"tab\there\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\t\tx\n"));
        QCOMPARE(cellBlockOf(text), block);
        // A quote that does not open a cell is kept as text, and a CRLF line end is accepted.
        QCOMPARE(cellBlockOf(QStringLiteral("5\" pipe\tb\r\n")), (QList<QStringList>{{"5\" pipe", "b"}}));
        // An opening quote that never closes is kept as text rather than refused, unlike in the
        // CSV import.
        QCOMPARE(cellBlockOf(QStringLiteral("\"open\tb")), (QList<QStringList>{{"\"open", "b"}}));
    }

    // A paste goes through the editors' rules cell by cell; what does not fit stays out.
    void pasteTakesWhatTheEditorsTake()
    {
        // From row 3, column 2: rows 3 and 4 of the table, a fifth row falls outside.
        const QList<QStringList> block{
            {"k3", "B", "Y", "note", "past the last column"}, {"k4", "Gett", "maybe", "two\nlines"}, {"k5"}};
        // The block is planned from row 3, column 2. Outside are "past the last column", which
        // would land in column 6, and "k5", which would land in row 5 of a four-row table: 2
        // cells.
        const PastePlan plan = planPaste(block, 3, 2, smallLayout());
        QCOMPARE(plan.outside, 2);
        QList<std::tuple<int, int, QString, bool>> cells;
        for (const PastedCell& c : plan.cells)
            cells.append({c.row, c.column, c.text, c.refusal.has_value()});
        const QList<std::tuple<int, int, QString, bool>> expected{
            {3, 2, "k3", false}, {3, 3, "B", false},   {3, 4, "Y", false},    {3, 5, "note", false},
            {4, 2, "k4", false}, {4, 3, "Gett", true}, {4, 4, "maybe", true}, {4, 5, "two\nlines", true}};
        QCOMPARE(cells, expected);
        // The report names the row and value of each refused cell and counts the cells outside the
        // table.
        const QString report = pasteRefusalText(plan, smallLayout(), TextTable());
        QVERIFY2(report.contains(QStringLiteral("Row 4, ")) && report.contains(QStringLiteral("\"Gett\": not one of "
                                                                                              "the choices")),
                 qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("cells outside the table: 2")));
    }

    void changesOfAnImport()
    {
        // Row 3 before has only Enable filled and no key.
        const QList<RuleRow> before = smallRows(
            {{"Y", "k1", "A", "N", ""}, {"Y", "k2", "A", "N", ""}, {"Y", "", "", "", ""}, {"Y", "k4", "A", "N", ""}});
        const QList<RuleRow> after =
            smallRows({{"Y", "k1", "A", "N", ""}, {"N", "k2", "A", "N", ""}, {"Y", "k3", "A", "N", ""}});
        // Filling the keyless row 3 counts as an addition, not a change. Row 4, missing from the
        // shorter list, counts as removed, and row 2's Enable going from Y to N is a change.
        const TableChanges changes = tableChanges(before, after, smallLayout());
        QCOMPARE(changes.changed, QList<int>{2});
        QCOMPARE(changes.added, QList<int>{3});
        QCOMPARE(changes.removed, QList<int>{4});
        // Additions, changes and removals in that order, each with a count and the row numbers in
        // parentheses.
        QCOMPARE(tableChangesText(changes, TextTable()),
                 QStringLiteral("Rows added: 1 (3)\nRows changed: 1 (2)\nRows removed: 1 (4)"));
        // Comparing a table with itself gives no changes.
        QVERIFY(tableChanges(before, before, smallLayout()).none());
    }
};

// Runs the tests under a QCoreApplication; nothing here needs widgets.
QTEST_GUILESS_MAIN(TestRuleCsv)
#include "tst_rulecsv.moc"
