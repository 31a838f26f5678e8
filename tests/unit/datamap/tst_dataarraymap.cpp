/*
 * Tests how data-array maps are built from the SNMP, received-frame and sent-frame rule tables.
 * tablesOf turns one-line rule descriptions into table rows, and buildDataArrayMap turns those
 * rows into a map. findingsOf renders the map's findings as "Kind position: uses" strings so they
 * can be compared with expected lists. Further tests check per-position states and counts, used
 * ranges, how DataArraySource re-reads only changed files, agreement between map writes and a
 * compiled-then-decoded image, and file names in read errors.
 */
#include "ProjectFixture.h"
#include "RuleRows.h"

#include "compiler/ImageCompiler.h"
#include "datamap/DataArrayMap.h"
#include "datamap/DataArraySource.h"
#include "datamap/DataMapText.h"
#include "device/ImageDecoder.h"

#include <QTest>

using namespace kalidor;

namespace {

// A project described a rule per line, so each case reads as the tables would:
//   "rx 10 11"      a received frame whose bytes 1 and 2 go to positions 10 and 11
//   "tx 20"         a sent frame whose byte 1 comes from position 20
//   "snmp Get 8 4"  an SNMP rule: mode, Position, Number_Bytes
// "rx-" is a disabled row; "rx@449" puts the row at table row 449 (the rows before it empty).
struct Tables {
    // The three rule tables in row order; findingsOf names a row by its table tag and use.row, and
    // the expected strings call the first row 1.
    QList<RuleRow> snmp, received, sent;
};

// Builds each row from a valid template and overwrites only the cells a line names. Rows go to the
// end of their table, unless an "@n" mark asks for padding first.
Tables tablesOf(const QStringList& lines)
{
    Tables tables;
    for (const QString& line : lines) {
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        QString kind = words.takeFirst();
        int at = 0;
        // The "@n" suffix is stripped before the "-" marker is checked, so "rx-@449" is read as a
        // disabled row at 449. A mark at index 0 is ignored, and a non-numeric suffix gives
        // toInt's 0, which means no padding.
        if (const qsizetype mark = kind.indexOf(u'@'); mark > 0) {
            at = kind.mid(mark + 1).toInt();
            kind.truncate(mark);
        }
        const bool disabled = kind.endsWith(u'-');
        if (disabled)
            kind.chop(1);
        RuleRow row;
        QList<RuleRow>* table = nullptr;
        if (kind == QLatin1String("snmp")) {
            // An snmp line must carry three words after its kind (mode, Position, Number_Bytes),
            // because words.at(0..2) are read unconditionally.
            row = validSnmpRule();
            cell(row, SnmpColumn::Mode) = words.at(0);
            cell(row, SnmpColumn::Position) = words.at(1);
            cell(row, SnmpColumn::Number_Bytes) = words.at(2);
            if (disabled)
                cell(row, SnmpColumn::Enable) = QStringLiteral("N");
            table = &tables.snmp;
        } else {
            const bool send = kind == QLatin1String("tx");
            row = validCanFrame(send ? CanDirection::Send : CanDirection::Receive);
            // Send and receive layouts put Byte1 in different columns, and the loop below writes
            // the eight byte cells at Byte1+k, one after another.
            const int byte1 = send ? int(SendColumn::Byte1) : int(ReceiveColumn::Byte1);
            // Dim is the number of byte words given, so "rx 10 11" gets Dim 2, Byte1 "10", Byte2
            // "11" and "None" in Byte3 through Byte8.
            cell(row, CanColumn::Dim) = QString::number(words.size());
            for (int k = 0; k < 8; ++k)
                cell(row, byte1 + k) = k < words.size() ? words.at(k) : QStringLiteral("None");
            if (disabled)
                cell(row, CanColumn::Enable) = QStringLiteral("N");
            table = send ? &tables.sent : &tables.received;
        }
        // Pads with blank rows of the same width until the table holds at-1 rows, so the new row
        // becomes row at. For example, "rx@449" after one rx row appends 447 blanks and lands at
        // 449. If the table is already longer, nothing is padded.
        while (at > 0 && table->size() < at - 1)
            table->append(RuleRow(row.size()));
        table->append(row);
    }
    return tables;
}

// "Conflict 10: rx1 snmp1" per finding, in the map's order.
QStringList findingsOf(const DataArrayMap& map)
{
    // Each finding holds indices into map.uses; each index is rendered as the use's table tag plus
    // its row, e.g. "Conflict 10: rx1 snmp1".
    QStringList found;
    for (const DataFinding& finding : map.findings) {
        QStringList uses;
        for (const int index : finding.uses) {
            const DataUse& use = map.uses.at(index);
            const char* table = use.table == RuleTable::Snmp ? "snmp" : use.table == RuleTable::Receive ? "rx" : "tx";
            uses.append(QLatin1String(table) + QString::number(use.row));
        }
        // Any kind other than Conflict or UnfedRead is printed as PastEnd.
        const char* kind = finding.kind == DataFinding::Kind::Conflict    ? "Conflict"
                           : finding.kind == DataFinding::Kind::UnfedRead ? "UnfedRead"
                                                                          : "PastEnd";
        found.append(QStringLiteral("%1 %2: %3").arg(QLatin1String(kind)).arg(finding.position).arg(uses.join(u' ')));
    }
    return found;
}

// Builds the three tables from the lines and maps them in one call, with no files involved.
DataArrayMap mapOf(const QStringList& lines)
{
    const Tables tables = tablesOf(lines);
    return buildDataArrayMap(tables.snmp, tables.received, tables.sent);
}

} // namespace

class TestDataArrayMap : public QObject {
    Q_OBJECT

private slots:
    void findings_data()
    {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QStringList>("findings");
        // rx1 writes 10 and 11, rx2 writes 12 and 10. Only 10 has two writers, so there is one
        // Conflict that lists both rows.
        QTest::newRow("two received frames on one byte")
            << QStringList{"rx 10 11", "rx 12 10"} << QStringList{"Conflict 10: rx1 rx2"};
        // A Get writes its range, here 8..11, which covers the frame's position 10. The conflict
        // is reported once, at 10.
        QTest::newRow("a Get of four bytes over a frame byte")
            << QStringList{"rx 10", "snmp Get 8 4"} << QStringList{"Conflict 10: rx1 snmp1"};
        // The ranges are 0..1 and 1..2, so only position 1 is shared.
        QTest::newRow("two Get rules overlapping")
            << QStringList{"snmp Get 0 2", "snmp Get 1 2"} << QStringList{"Conflict 1: snmp1 snmp2"};
        // The sent frame reads 10, which rx1 writes, and 20, which nothing writes, so only 20 is
        // unfed.
        QTest::newRow("a sent frame reading an unwritten position")
            << QStringList{"rx 10", "tx 10 20"} << QStringList{"UnfedRead 20: tx1"};
        // A Set only reads, and both 10 and 11 are written by the frame, so there is no finding.
        QTest::newRow("a Set reading a position a frame writes")
            << QStringList{"rx 10 11", "snmp Set 10 2"} << QStringList{};
        // Unfed reads are reported per position: one finding for 30 and one for 31.
        QTest::newRow("a Trap reading an unwritten range")
            << QStringList{"snmp Trap 30 2"} << QStringList{"UnfedRead 30: snmp1", "UnfedRead 31: snmp1"};
        // The compiler sends a mode that is neither Get nor Set as a Trap: it reads.
        QTest::newRow("an unknown mode reads") << QStringList{"rx 5", "snmp Walk 5 1"} << QStringList{};
        // Without the disabled rows, "rx- 10" would conflict with rx1 and "tx- 50" would be unfed.
        QTest::newRow("disabled rows ignored")
            << QStringList{"rx 10", "rx- 10", "snmp- Get 10 1", "tx- 50"} << QStringList{};
        // The 449th received and sent rows and the 513th SNMP row are dropped, so neither
        // duplicate of position 10 conflicts.
        QTest::newRow("rows past the image's limits ignored")
            << QStringList{"rx 10", "rx@449 10", "tx@449 60", "snmp@513 Get 10 1"} << QStringList{};
        // Row 448 of the received frames and row 512 of the SNMP rules are still mapped, and all
        // three writers of 10 share one finding.
        QTest::newRow("the last rows the image holds count")
            << QStringList{"rx 10", "rx@448 10", "snmp@512 Get 10 1"} << QStringList{"Conflict 10: rx1 rx448 snmp512"};
        // The range 1998..2001 runs past 1999. Unlike an unfed read, it gives a single PastEnd
        // finding at the range's first position.
        QTest::newRow("a range running past position 1999")
            << QStringList{"snmp Get 1998 4"} << QStringList{"PastEnd 1998: snmp1"};
        // A single frame byte at 2000 is past the end on its own.
        QTest::newRow("a frame byte past the end") << QStringList{"rx 2000"} << QStringList{"PastEnd 2000: rx1"};
        // The map reads a rule as the image keeps it: Position in 16 bits, Number_Bytes in 8.
        QTest::newRow("a Position beyond 16 bits lands on its low bits")
            << QStringList{"rx 10", "snmp Get 65546 1"} << QStringList{"Conflict 10: rx1 snmp1"};
        // 0x7FFFFFFF keeps its low 16 bits, 0xFFFF = 65535, and a two-byte range from there is
        // past the end.
        QTest::newRow("a range from the last 16-bit position")
            << QStringList{"snmp Get 0x7FFFFFFF 2"} << QStringList{"PastEnd 65535: snmp1"};
        // 256 keeps 0 in 8 bits, so the rule covers no byte and cannot conflict with position 10.
        QTest::newRow("a count of 256 bytes is none") << QStringList{"rx 10", "snmp Get 10 256"} << QStringList{};
        // 260 keeps 4 in 8 bits, giving 1998..2001, which runs past the end.
        QTest::newRow("a count beyond 8 bits keeps its low bits")
            << QStringList{"snmp Get 1998 260"} << QStringList{"PastEnd 1998: snmp1"};
        // A non-numeric count covers one byte, position 10, which the frame also writes.
        QTest::newRow("a count that is no number is one byte")
            << QStringList{"rx 10", "snmp Get 10 many"} << QStringList{"Conflict 10: rx1 snmp1"};
        // Likewise a frame byte: a negative position is past the end, -1 (65535) none.
        QTest::newRow("a frame byte at -5") << QStringList{"rx -5"} << QStringList{"PastEnd 65531: rx1"};
        // The -1 cell is 65535, which names no position. The frame writes only 10, and that feeds
        // the sent frame's read.
        QTest::newRow("a frame byte at -1 is none") << QStringList{"rx 10 -1", "tx 10"} << QStringList{};
        // 65546 wraps to 10 in 16 bits, the same byte rx1 writes.
        QTest::newRow("a frame byte beyond 16 bits")
            << QStringList{"rx 10", "rx 65546"} << QStringList{"Conflict 10: rx1 rx2"};
    }
    // Compares the rendered findings in the map's order, so both the order and the wording of the
    // expected strings matter.
    void findings()
    {
        QFETCH(QStringList, rules);
        QFETCH(QStringList, findings);
        QCOMPARE(findingsOf(mapOf(rules)), findings);
    }

    // A frame shorter than its byte cells: the cells past Dim name no position.
    void frameLengthCutsItsBytes()
    {
        // The rule line sets Dim 2; it is lowered to 1 afterwards so that Byte2, position 11, lies
        // past the frame's length.
        Tables tables = tablesOf({"rx 10 11"});
        cell(tables.received[0], CanColumn::Dim) = QStringLiteral("1");
        const DataArrayMap map = buildDataArrayMap({}, tables.received, {});
        QCOMPARE(map.state(10), DataArrayMap::State::Written);
        QCOMPARE(map.state(11), DataArrayMap::State::Free);
    }

    // Dim as the image keeps it (one byte): the bytes up to it count.
    void frameLengthAsTheImageKeepsIt_data()
    {
        QTest::addColumn<QString>("dim");
        QTest::addColumn<QList<int>>("written");
        // A Dim that is no number lets all eight byte cells count.
        QTest::newRow("no number: 8 bytes") << "many" << QList<int>{10, 11, 12, 13, 14, 15, 16, 17};
        // 256 keeps 0 in one byte, so none of the bytes count.
        QTest::newRow("256: none") << "256" << QList<int>{};
        // 258 keeps 2 in one byte: Byte1 and Byte2, positions 10 and 11.
        QTest::newRow("258: 2 bytes") << "258" << QList<int>{10, 11};
        // 255 is capped at the eight byte cells a frame has.
        QTest::newRow("-1 (255): 8 bytes") << "-1" << QList<int>{10, 11, 12, 13, 14, 15, 16, 17};
    }
    void frameLengthAsTheImageKeepsIt()
    {
        QFETCH(QString, dim);
        QFETCH(QList<int>, written);
        Tables tables = tablesOf({"rx 10 11 12 13 14 15 16 17"});
        cell(tables.received[0], CanColumn::Dim) = dim;
        const DataArrayMap map = buildDataArrayMap({}, tables.received, {});
        QList<int> found;
        // Collects every Written position across the whole array, so a stray write anywhere would
        // make the comparison fail.
        for (int position = 0; position < DataArrayMap::Positions; ++position) {
            if (map.state(position) == DataArrayMap::State::Written)
                found.append(position);
        }
        QCOMPARE(found, written);
    }

    void statesAndCounts()
    {
        // Positions used: 10 is written by rx and read by the Set; 11 is written by rx and by the
        // Get at 11; 12 by that Get alone; 40 is read by tx with no writer; the Get at 1998 writes
        // 1998 and 1999 before running past the end.
        const DataArrayMap map = mapOf({"rx 10 11", "snmp Get 11 2", "snmp Set 10 1", "tx 40", "snmp Get 1998 4"});
        QCOMPARE(map.state(10), DataArrayMap::State::WrittenAndRead);
        QCOMPARE(map.state(11), DataArrayMap::State::Conflict);
        QCOMPARE(map.state(12), DataArrayMap::State::Written);
        QCOMPARE(map.state(13), DataArrayMap::State::Free);
        QCOMPARE(map.state(40), DataArrayMap::State::UnfedRead);
        QCOMPARE(map.state(1999), DataArrayMap::State::Written);
        // States exclusive: 10 and 11 count as WrittenAndRead and Conflict, not as Written.
        QCOMPARE(map.count(DataArrayMap::State::Written), 3); // 12, 1998, 1999
        // Six positions are used (10, 11, 12, 40, 1998, 1999), and everything else of the 2000
        // positions is Free.
        QCOMPARE(map.count(DataArrayMap::State::Free), 2000 - 6);
        QVERIFY(map.hasConflicts());
        // A write followed by a read of the same byte is not a conflict.
        QVERIFY(!mapOf({"rx 10", "snmp Set 10 1"}).hasConflicts());
    }

    void usedRangesSplitWhereTheUsesChange()
    {
        // 10..11 Get and first Set; 12 all three; 13 free; 14 the sent frame.
        const QList<UsedRange> ranges = usedRanges(mapOf({"snmp Get 10 3", "snmp Set 10 3", "snmp Set 12 1", "tx 14"}));
        // The ranges are compared as first/last pairs. Position 13 has no use, so no range covers
        // it.
        QList<std::pair<int, int>> bounds;
        for (const UsedRange& range : ranges)
            bounds.append({range.first, range.last});
        QCOMPARE(bounds, (QList<std::pair<int, int>>{{10, 11}, {12, 12}, {14, 14}}));
        // The single-position range at 12 carries the Get, the first Set and the second Set.
        QCOMPARE(ranges.at(1).uses.size(), 3);
    }

    // The window's source reads again only what was saved since, and a file it could not read
    // again next time.
    void sourceReadsWhatChanged()
    {
        ProjectFixture project;
        const ProjectFiles files = project.files();
        Tables tables = tablesOf({"rx 10", "snmp Set 10 1"});
        // Only the SNMP and received-frame files are written here.
        testfiles::write(files.snmpManager, ruleFileContent(tables.snmp, snmpRulesLayout()));
        testfiles::write(files.canReceive, ruleFileContent(tables.received, receiveFramesLayout()));
        DataArraySource source;
        // A new source has read nothing, so it reports a change.
        QVERIFY(source.changedSince(files));
        Result<DataArrayMap> map = source.read(files);
        QVERIFY(map);
        QCOMPARE(map.value().state(10), DataArrayMap::State::WrittenAndRead);
        // Right after a successful read, the same files count as unchanged.
        QVERIFY(!source.changedSince(files));

        // A second frame on the same byte: only the received frames file changed.
        tables = tablesOf({"rx 10", "rx 10"});
        testfiles::write(files.canReceive, ruleFileContent(tables.received, receiveFramesLayout()));
        QVERIFY(source.changedSince(files));
        map = source.read(files);
        QVERIFY(map);
        QCOMPARE(map.value().state(10), DataArrayMap::State::Conflict);
        // Two frame uses plus the SNMP use; the SNMP file was not rewritten, so its use comes from
        // the earlier read.
        QCOMPARE(map.value().uses.size(), 3); // the SNMP rule kept from the first read

        // A truncated XML file makes the read fail. The source still reports a change afterwards,
        // so the next read tries that file again.
        testfiles::write(files.canSend, "<CAN_Send_Frames><row");
        QVERIFY(!source.read(files));
        QVERIFY(source.changedSince(files));
        // Once the send file is valid, even with no rows, the read succeeds.
        testfiles::write(files.canSend, ruleFileContent({}, sendFramesLayout()));
        QVERIFY(source.read(files));
    }

    // The map and the image agree on every position, also for values only a hand-edited file holds
    // (no number, beyond the field's bits, missing).
    void mapAgreesWithTheImage()
    {
        ProjectFixture project;
        const ProjectFiles files = project.files();
        // The frame rows mix a Dim of -1, 258, 256 and a missing Dim, bytes beyond 16 bits,
        // negative or non-numeric bytes, and a disabled row. The expected total below is 2 + 1 + 1
        // frame bytes.
        testfiles::write(
            files.canReceive,
            rulesXml("Receive_Frames",
                     {rowXml({{"COBID", "1"}, {"Dim", "-1"}, {"Byte1", "3"}, {"Byte4", "65546"}}),
                      rowXml({{"COBID", "2"}, {"Dim", "258"}, {"Byte1", "-5"}, {"Byte2", "x"}}),
                      rowXml({{"COBID", "3"}, {"Byte8", "1999"}}), rowXml({{"Enable", "N"}, {"Byte1", "7"}}),
                      rowXml({{"COBID", "4"}, {"Dim", "256"}, {"Byte1", "8"}})}));
        // The SNMP rows mix mode spellings, a Position beyond 16 bits or not a number, counts
        // beyond 8 bits, and missing fields. Whatever the compiler encodes as Get must also be a
        // write in the map.
        testfiles::write(
            files.snmpManager,
            rulesXml(
                "SNMP_Agent_Access",
                {rowXml({{"IP_Address", "10.0.0.1"}, {"Mode", "get"}, {"Position", "65600"}, {"Number_Bytes", "258"}}),
                 rowXml({{"IP_Address", "10.0.0.2"}, {"Mode", "GET"}}),
                 rowXml({{"IP_Address", "10.0.0.3"}, {"Mode", "Get"}, {"Position", "no"}, {"Number_Bytes", "300"}}),
                 rowXml({{"IP_Address", "10.0.0.4"}, {"Mode", " Get"}, {"Position", "50"}})}));
        // Validation is skipped so that these hand-edited values reach the image instead of being
        // rejected.
        const Result<QByteArray> image = compileWithoutValidation(files);
        QVERIFY2(image, qPrintable(image.error()));
        const Result<DecodedImage> decoded = decodeImage(image.value());
        QVERIFY(decoded);
        // Every position a record of the image writes, first to last, in record order.
        QList<std::pair<int, int>> imageWrites;
        // Each frame contributes up to min(dim, 8) bytes as single-position ranges, skipping
        // NoPosition cells, in record order.
        for (const DecodedImage::CanFrame& frame : decoded.value().canFrames) {
            for (int k = 0; k < std::min<int>(frame.dim, 8); ++k) {
                if (frame.positions[std::size_t(k)] != NoPosition)
                    imageWrites.append({frame.positions[std::size_t(k)], frame.positions[std::size_t(k)]});
            }
        }
        // Each Get rule with a nonzero count contributes position..position+numberBytes-1. These
        // come after all frame bytes, so the map must list its writes in the same order.
        for (const DecodedImage::SnmpRule& rule : decoded.value().snmpRules) {
            if (rule.mode == std::uint8_t(SnmpMode::Get) && rule.numberBytes > 0)
                imageWrites.append({rule.position, rule.position + rule.numberBytes - 1});
        }
        const Result<DataArrayMap> map = readDataArrayMap(files);
        QVERIFY(map);
        QList<std::pair<int, int>> mapWrites;
        for (const DataUse& use : map.value().uses) {
            if (use.kind == DataUse::Kind::Write)
                mapWrites.append({use.first, use.last});
        }
        // The comparison is ordered, so a difference in sequence fails just as a difference in
        // values would.
        QCOMPARE(mapWrites, imageWrites);
        QCOMPARE(mapWrites.size(), 7); // 2 + 1 + 1 frame bytes, three Get rules
    }

    void fileErrorsNameTheFile()
    {
        ProjectFixture project;
        const ProjectFiles files = project.files();
        // The SNMP and send files are valid, so the only failure can come from the truncated
        // received-frame file.
        testfiles::write(files.snmpManager, ruleFileContent({validSnmpRule()}, snmpRulesLayout()));
        testfiles::write(files.canReceive, "<CAN_Rec_Frames><row");
        testfiles::write(files.canSend, ruleFileContent({}, sendFramesLayout()));
        const Result<DataArrayMap> map = readDataArrayMap(files);
        QVERIFY(!map);
        QVERIFY2(map.error().contains(QLatin1String("CAN_Rec_Frames.xml")), qPrintable(map.error()));
    }
};

QTEST_GUILESS_MAIN(TestDataArrayMap)
#include "tst_dataarraymap.moc"
