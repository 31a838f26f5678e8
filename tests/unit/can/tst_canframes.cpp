/*
 * Tests the CAN frame tables in both directions, receive and send. They cover reading and writing
 * rule files through a direction's layout, row validation, column header and hint texts, and the
 * COB-ID description. Each test builds rows in one of two ways: it writes XML into a
 * ProjectFixture and reads it back with readRuleFile, or it takes rows from validCanFrame. It then
 * edits cells by column index and compares the outcome. Validation cases start from valid rows, so
 * only the edited cell can fail, and they check the message, the 1-based row and the column.
 */
#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "can/CobIdText.h"

#include "ProjectFixture.h"
#include "RuleRows.h"

#include <QSet>
#include <QTest>

using namespace kalidor;

// Registering CanDirection as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(kalidor::CanDirection)

namespace {

using Cells = QList<std::pair<int, QString>>;

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the data rows for the slot of
// the same name.
class TestCanFrames : public QObject {
    Q_OBJECT

private slots:
    // A receive row holding only COBID and Dim reads back with Enable "Y" and TimeOut "0", and
    // every other absent attribute is empty. The expected list has one entry per receive column,
    // 14 in all: Enable, COBID, CAN_Type, Dim, TimeOut, eight bytes and Mnemonic.
    void receiveRowDefaults()
    {
        ProjectFixture project;
        project.write("CAN_Rec_Frames.xml", rulesXml("Receive_Frames", {rowXml({{"COBID", "5"}, {"Dim", "1"}})}));
        const Result<QList<RuleRow>> read = readRuleFile(project.filePath("CAN_Rec_Frames.xml"), receiveFramesLayout());
        QVERIFY(read.ok());
        QCOMPARE(read.value().first(), (QStringList{"Y", "5", "", "1", "0", "", "", "", "", "", "", "", "", ""}));
    }

    // Send rows have 17 cells in the order Enable, COBID, CAN_Type, Dim, OnChange, OnCMD, OnTimer,
    // Time, eight bytes, Mnemonic. Absent attributes default to Y, 2.0A (11 bits), empty, Y, N, N,
    // empty, and so on.
    void sendRowDefaults_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("only COBID and Dim")
            << rowXml({{"COBID", "5"}, {"Dim", "1"}})
            << QStringList{"Y", "5", "2.0A (11 bits)", "1", "Y", "N", "N", "", "", "", "", "", "", "", "", "", ""};
        // With OnTimer "Y" and no Time attribute, the Time cell reads "0" instead of empty. Dim is
        // absent here and has no default, so it stays empty.
        QTest::newRow("timer without time shows 0")
            << rowXml({{"COBID", "5"}, {"OnTimer", "Y"}})
            << QStringList{"Y", "5", "2.0A (11 bits)", "", "Y", "N", "Y", "0", "", "", "", "", "", "", "", "", ""};
        // Any attribute that is present is kept exactly as written, even when it is empty, padded
        // with blanks, lower case or not a number. Only the absent OnCMD gets its default "N", and
        // the absent Dim stays empty.
        QTest::newRow("present values are kept")
            << rowXml({{"Enable", "N"},
                       {"COBID", " 7 "},
                       {"CAN_Type", ""},
                       {"OnChange", ""},
                       {"OnTimer", "y"},
                       {"Time", "abc"}})
            << QStringList{"N", " 7 ", "", "", "", "N", "y", "abc", "", "", "", "", "", "", "", "", ""};
    }
    // Wraps the data row in a Transmit_Frames file and compares the first row read back with the
    // send layout.
    void sendRowDefaults()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, cells);
        ProjectFixture project;
        project.write("CAN_Send_Frames.xml", rulesXml("Transmit_Frames", {row}));
        const Result<QList<RuleRow>> read = readRuleFile(project.filePath("CAN_Send_Frames.xml"), sendFramesLayout());
        QVERIFY(read.ok());
        QCOMPARE(read.value().first(), cells);
    }

    // Checks the exact bytes of a saved send file. Every attribute is written in layout column
    // order, even when empty. The row element is self-closing, and a version comment and newline
    // follow the root element.
    void writtenFile()
    {
        // Only Enable and COBID are set on an empty row, so every other attribute in the expected
        // output is an empty string.
        RuleRow inserted = sendFramesLayout().emptyRow();
        cell(inserted, CanColumn::Enable) = QStringLiteral("Y");
        cell(inserted, CanColumn::COBID) = QStringLiteral("$7FF");
        // Three rows go in but only the first is written: the empty second row and the valid frame
        // after it do not appear in the output.
        const QList<RuleRow> rows{inserted, sendFramesLayout().emptyRow(), validCanFrame(CanDirection::Send)};
        QCOMPARE(ruleFileContent(rows, sendFramesLayout()),
                 QByteArray(
                     "<Transmit_Frames><row Enable=\"Y\" COBID=\"$7FF\" CAN_Type=\"\" Dim=\"\" OnChange=\"\" "
                     "OnCMD=\"\" OnTimer=\"\" Time=\"\" Byte1=\"\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" "
                     "Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Transmit_Frames><!--SW_VERSION = 1.000-->\n"));

        // The second half saves a receive row to disk and reads it back. The row has a
        // blank-padded COB-ID and a Mnemonic with &, < and >. Equality after the round trip shows
        // the writer escapes those characters and keeps the blanks.
        ProjectFixture project;
        const QString path = project.filePath("CAN_Rec_Frames.xml");
        RuleRow received = validCanFrame(CanDirection::Receive, QStringLiteral(" 0x10 "));
        cell(received, ReceiveColumn::Mnemonic) = QStringLiteral("Motor & <drive>");
        QVERIFY(writeRuleFile(path, {received}, receiveFramesLayout()).ok());
        // Only the beginning of the file is compared, enough to see the COB-ID stored with its
        // surrounding blanks.
        QVERIFY(testfiles::read(path).startsWith("<Receive_Frames><row Enable=\"Y\" COBID=\" 0x10 \" CAN_Type="));
        QCOMPARE(readRuleFile(path, receiveFramesLayout()).value(), QList<RuleRow>{received});
    }

    // Each case gives a direction, cell changes applied to the second of two valid frames, the
    // expected message and the failing column.
    void validation_data()
    {
        QTest::addColumn<CanDirection>("direction");
        QTest::addColumn<Cells>("changes");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::addColumn<int>("column");

        // The helper adds one case per direction with the same changes. A direction whose expected
        // message is empty gets column 0, since no column is compared for a valid row.
        const auto both = [](const char* name, const Cells& changes, const QString& receive, const QString& send,
                             int column) {
            QTest::newRow(qPrintable(QStringLiteral("receive: ") + QLatin1String(name)))
                << CanDirection::Receive << changes << receive << (receive.isEmpty() ? 0 : column);
            QTest::newRow(qPrintable(QStringLiteral("send: ") + QLatin1String(name)))
                << CanDirection::Send << changes << send << (send.isEmpty() ? 0 : column);
        };
        // CanColumn indices serve both layouts because receive and send rows share their first
        // four columns: Enable, COBID, CAN_Type and Dim.
        const int cob = CanColumn::COBID;
        const int type = CanColumn::CAN_Type;
        const int dim = CanColumn::Dim;
        both("valid", {}, "", "", 0);
        // 2047 and $7FF are the same value, the top of the 11-bit range, so both pass; 2048 fails.
        both("11-bit 2047", {{cob, "2047"}}, "", "", 0);
        both("11-bit $7FF", {{cob, "$7FF"}}, "", "", 0);
        both("11-bit 2048", {{cob, "2048"}}, "Error row 2!! CobID must be between 0 and 2047",
             "Error row 2!! CobID must be between 0 and 2047", cob);
        // A trailing blank makes the COB-ID fail even though "12" alone is in range, while leading
        // blanks are accepted.
        both("11-bit trailing blank", {{cob, "12 "}}, "Error row 2!! CobID must be between 0 and 2047",
             "Error row 2!! CobID must be between 0 and 2047", cob);
        both("11-bit leading blanks", {{cob, "  12"}}, "", "", 0);
        // A 2.0B type widens the range to 0x1FFFFFFF. Going beyond it gives a message with
        // hexadecimal bounds instead of decimal ones.
        both("29-bit 0x1FFFFFFF", {{type, "2.0B (29 bits)"}, {cob, "0x1FFFFFFF"}}, "", "", 0);
        // The compiler sends every frame but a 2.0B one with 11 bits: that is the range checked.
        both("empty type is 11-bit", {{type, ""}, {cob, "0x800"}}, "Error row 2!! CobID must be between 0 and 2047",
             "Error row 2!! CobID must be between 0 and 2047", cob);
        both("empty type with 2047", {{type, ""}, {cob, "2047"}}, "", "", 0);
        both("29-bit beyond 29 bits", {{type, "2.0B (29 bits)"}, {cob, "0x20000000"}},
             "Error row 2!! CobID must be between 0x00000000 and 0x1FFFFFFF",
             "Error row 2!! CobID must be between 0x00000000 and 0x1FFFFFFF", cob);
        // A negative hexadecimal COB-ID is refused with the 11-bit range message.
        both("COB-ID -0x10", {{cob, "-0x10"}}, "Error row 2!! CobID must be between 0 and 2047",
             "Error row 2!! CobID must be between 0 and 2047", cob);
        // The unknown value is quoted with typographic quotes, and the message lists the column's
        // allowed choices. The failing column is CAN_Type.
        const QString typeChoices =
            QStringLiteral("Error row 2!! The value \u201C2.0C\u201D is not one of the choices of its column: "
                           "2.0A (11 bits), 2.0B (29 bits)");
        both("unknown type", {{type, "2.0C"}}, typeChoices, typeChoices, type);
        // Dimension must lie in 1..8, so 0 and 9 both fail at the Dim column.
        both("dimension 0", {{dim, "0"}}, "Error row 2!! Dimension must be between 1 and 8",
             "Error row 2!! Dimension must be between 1 and 8", dim);
        both("dimension 9", {{dim, "9"}}, "Error row 2!! Dimension must be between 1 and 8",
             "Error row 2!! Dimension must be between 1 and 8", dim);
        // A row with Enable "N" is skipped entirely: an empty Dim and a non-numeric COB-ID raise
        // nothing.
        both("disabled row is not checked", {{CanColumn::Enable, "N"}, {dim, ""}, {cob, "x"}}, "", "", 0);
        // Enable " y " still counts as enabled, so blanks and case are ignored for that cell and
        // the empty Dim is reported.
        both("enable y with blanks is checked", {{CanColumn::Enable, " y "}, {dim, ""}},
             "Error row 2!! Dimension must be between 1 and 8", "Error row 2!! Dimension must be between 1 and 8", dim);

        // A receive TimeOut must be a number from 0 to 100000000. Empty fails, 100000000 passes
        // and 100000001 fails.
        const int timeOut = ReceiveColumn::TimeOut;
        QTest::newRow("receive: empty time-out")
            << CanDirection::Receive << Cells{{timeOut, ""}}
            << "Error row 2!! TimeOut must be between 0 and 100000000 milliseconds" << timeOut;
        QTest::newRow("receive: time-out 100000000")
            << CanDirection::Receive << Cells{{timeOut, "100000000"}} << "" << 0;
        QTest::newRow("receive: time-out 100000001")
            << CanDirection::Receive << Cells{{timeOut, "100000001"}}
            << "Error row 2!! TimeOut must be between 0 and 100000000 milliseconds" << timeOut;
        // Byte1 + 1 is Byte2, and receive bytes range over 0..1999. Only bytes within the row's
        // dimension are checked: Byte2 is checked, while junk in Byte3 passes.
        QTest::newRow("receive: byte 1999")
            << CanDirection::Receive << Cells{{ReceiveColumn::Byte1 + 1, "1999"}} << "" << 0;
        QTest::newRow("receive: byte 2000")
            << CanDirection::Receive << Cells{{ReceiveColumn::Byte1 + 1, "2000"}}
            << "Error row 2!! Byte2 must be between 0 and 1999 or None" << ReceiveColumn::Byte1 + 1;
        QTest::newRow("receive: byte beyond the dimension")
            << CanDirection::Receive << Cells{{ReceiveColumn::Byte1 + 2, "junk"}} << "" << 0;
        // Raising Dim to 8 brings Byte8 into the check, and -1 is refused there.
        QTest::newRow("receive: byte 8 checked at dimension 8")
            << CanDirection::Receive << Cells{{dim, "8"}, {ReceiveColumn::Byte8, "-1"}}
            << "Error row 2!! Byte8 must be between 0 and 1999 or None" << int(ReceiveColumn::Byte8);

        // A send Time must lie in 0..100000000 milliseconds: with the valid frame's settings an
        // empty Time fails and 0 passes.
        const int time = SendColumn::Time;
        QTest::newRow("send: timer, empty time")
            << CanDirection::Send << Cells{{time, ""}}
            << "Error row 2!! Time must be between 0 and 100000000 milliseconds" << time;
        QTest::newRow("send: timer, time 0") << CanDirection::Send << Cells{{time, "0"}} << "" << 0;
        // With OnTimer "N", text that is not a number is let through. "-0x10" is still refused,
        // because, as the case name says, it would reach the image.
        QTest::newRow("send: no timer, time abc")
            << CanDirection::Send << Cells{{SendColumn::OnTimer, "N"}, {time, "abc"}} << "" << 0;
        QTest::newRow("send: no timer, time -0x10 would reach the image")
            << CanDirection::Send << Cells{{SendColumn::OnTimer, "N"}, {time, "-0x10"}}
            << "Error row 2!! Time must be between 0 and 100000000 milliseconds" << time;
        // A send row with every trigger cell empty is still valid.
        QTest::newRow("send: no trigger at all")
            << CanDirection::Send
            << Cells{{SendColumn::OnTimer, ""}, {SendColumn::OnChange, ""}, {SendColumn::OnCMD, ""}} << "" << 0;
        // Send bytes range over 0..1399, so 1400 fails at Byte1.
        QTest::newRow("send: byte 1399") << CanDirection::Send << Cells{{SendColumn::Byte1, "1399"}} << "" << 0;
        QTest::newRow("send: byte 1400") << CanDirection::Send << Cells{{SendColumn::Byte1, "1400"}}
                                         << "Error row 2!! Byte1 must be between 0 and 1399 or None"
                                         << int(SendColumn::Byte1);
        // "None" is accepted with surrounding blanks but not in lower case.
        QTest::newRow("send: byte none with blanks")
            << CanDirection::Send << Cells{{SendColumn::Byte1, " None "}} << "" << 0;
        QTest::newRow("send: byte none in lower case")
            << CanDirection::Send << Cells{{SendColumn::Byte1, "none"}}
            << "Error row 2!! Byte1 must be between 0 and 1399 or None" << int(SendColumn::Byte1);
    }
    // Two valid frames with COB-IDs "1" and "2" are built and the changes go to rows[1]. Every
    // failure must therefore name row 2, counting from 1.
    void validation()
    {
        QFETCH(CanDirection, direction);
        QFETCH(Cells, changes);
        QFETCH(QString, message);
        QFETCH(int, column);
        QList<RuleRow> rows{validCanFrame(direction, QStringLiteral("1")),
                            validCanFrame(direction, QStringLiteral("2"))};
        for (const auto& [changedColumn, text] : changes)
            cell(rows[1], changedColumn) = text;
        // A default TextTable supplies the English messages listed in the data.
        const std::optional<ValidationFailure> failure = validateCanFrames(rows, direction, TextTable());
        QCOMPARE(failure ? failure->message : QString(), message);
        if (failure) {
            QCOMPARE(failure->row, 2);
            QCOMPARE(failure->column, column);
        }
    }

    // For each direction and each byte k from 1 to 8, Dim is set to 8 and byte k gets 99999. The
    // message must name Byte k and the direction's bound, 1999 or 1399, and the column is
    // firstByte + k - 1. For example, send k = 3 gives column SendColumn::Byte1 + 2 and "Byte3
    // must be between 0 and 1399".
    void eachByteHasItsMessage()
    {
        for (const CanDirection direction : {CanDirection::Receive, CanDirection::Send}) {
            const int firstByte =
                direction == CanDirection::Receive ? int(ReceiveColumn::Byte1) : int(SendColumn::Byte1);
            const QString bound = direction == CanDirection::Receive ? QStringLiteral("1999") : QStringLiteral("1399");
            for (int k = 1; k <= 8; ++k) {
                QList<RuleRow> rows{validCanFrame(direction)};
                cell(rows[0], CanColumn::Dim) = QStringLiteral("8");
                cell(rows[0], firstByte + k - 1) = QStringLiteral("99999");
                const std::optional<ValidationFailure> failure = validateCanFrames(rows, direction, TextTable());
                QVERIFY(failure);
                QCOMPARE(failure->message,
                         QStringLiteral("Error row 1!! Byte%1 must be between 0 and %2 or None").arg(k).arg(bound));
                QCOMPARE(failure->column, firstByte + k - 1);
            }
        }
    }

    // Each column shows its own header and hint, from its own table's block of texts.
    void columnTexts_data()
    {
        // block is the first text id of the table's range: every header and hint id must lie in
        // [block, block + 100). That is 1300..1399 for receive and 1400..1499 for send.
        QTest::addColumn<CanDirection>("direction");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("block");
        const QStringList bytes{"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
        QTest::newRow("receive") << CanDirection::Receive
                                 << QStringList{"Enable", "CobID", "Type", "Dimension", "TimeOut"} + bytes +
                                        QStringList{"Mnemonic"}
                                 << 1300;
        QTest::newRow("send") << CanDirection::Send
                              << QStringList{"Enable",   "CobID", "Type",    "Dimension",
                                             "OnChange", "OnCMD", "OnTimer", "Time"} +
                                     bytes + QStringList{"Mnemonic"}
                              << 1400;
    }
    // Headers shown through the TextTable must match the expected list in order. Collecting hint
    // ids in a set and comparing its size with the column count proves that no two columns share a
    // hint.
    void columnTexts()
    {
        QFETCH(CanDirection, direction);
        QFETCH(QStringList, headers);
        QFETCH(int, block);
        const TextTable texts;
        const QList<RuleColumn>& columns = framesLayout(direction).columns;
        QStringList shown;
        QSet<int> hints;
        for (const RuleColumn& column : columns) {
            shown.append(texts.text(column.header));
            QVERIFY2(column.header >= block && column.header < block + 100, qPrintable(column.attribute));
            QVERIFY2(column.hint >= block && column.hint < block + 100, qPrintable(column.attribute));
            hints.insert(column.hint);
        }
        QCOMPARE(shown, headers);
        QCOMPARE(hints.size(), columns.size());
        // The eight byte columns sit just before the last column, Mnemonic, so index size - 10 + k
        // picks byte k. For example, with 14 receive columns, k = 1 gives index 5 and k = 8 gives
        // index 12.
        for (int k = 1; k <= 8; ++k) {
            const RuleColumn& byte = columns.at(columns.size() - 10 + k);
            QVERIFY2(texts.text(byte.hint).contains(QStringLiteral("byte %1 of CAN frame").arg(k)),
                     qPrintable(texts.text(byte.hint)));
        }
    }

    // A frame after an empty row of a table would be dropped by the save; a file row without
    // identifier would reach the image as COB-ID 0; a file of more rows than the table loses rows.
    void rowStructure()
    {
        // In each direction, a row built with a blank COB-ID between two frames is reported as
        // empty, with the row after it used. The failure is at row 2, column COBID.
        for (const CanDirection direction : {CanDirection::Receive, CanDirection::Send}) {
            QList<RuleRow> rows{validCanFrame(direction), validCanFrame(direction, QStringLiteral(" ")),
                                validCanFrame(direction, QStringLiteral("0x10"))};
            std::optional<ValidationFailure> failure = validateCanFrames(rows, direction, TextTable());
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("Error row 2!! The row is empty, but row 3 after it is used: "
                                                      "fill the empty row or delete it"));
            QCOMPARE(failure->row, 2);
            QCOMPARE(failure->column, int(CanColumn::COBID));

            // With the last frame removed the empty row is trailing. That passes for rows from the
            // table but fails at row 2 when the rows come from a file.
            rows.removeLast();
            QVERIFY(!validateCanFrames(rows, direction, TextTable()));
            failure = validateCanFrames(rows, direction, TextTable(), RowSource::File);
            QVERIFY(failure);
            QCOMPARE(failure->row, 2);

            // 449 rows from a file fail at row 449, because at most 448 are allowed.
            const QList<RuleRow> tooMany(449, validCanFrame(direction));
            failure = validateCanFrames(tooMany, direction, TextTable(), RowSource::File);
            QVERIFY(failure);
            QCOMPARE(failure->message,
                     QStringLiteral("Error row 449!! The table and the device take at most 448 rows"));
        }
    }

    // The message is built as text 1447, then the row number, then the check's own text, 1450 for
    // the send dimension. Replacing both entries yields a fully translated message.
    void messagesFollowTheLanguage()
    {
        TextTable texts;
        texts.replace(1447, QStringLiteral("Errore riga "));
        texts.replace(1450, QStringLiteral("!! Dimensione tra 1 e 8"));
        QList<RuleRow> rows{validCanFrame(CanDirection::Send)};
        // Emptying Dim makes the dimension check fail on row 1.
        cell(rows[0], CanColumn::Dim) = QString();
        QCOMPARE(validateCanFrames(rows, CanDirection::Send, texts)->message,
                 QStringLiteral("Errore riga 1!! Dimensione tra 1 e 8"));
    }

    // An empty cell gives empty text. Decimal, $ and 0x forms are parsed and shown in decimal and
    // upper-case hex, followed by how many bits they need. For example, $800 is 2048, above 2047,
    // so it needs 29 bits, and 0x20000000 exceeds 0x1FFFFFFF. A trailing blank or a minus sign
    // makes the cell "no number", quoted as written.
    void cobIdDescription_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("decimal") << "2047"
                                 << "COB-ID 2047 = 0x7FF: fits 11 bits (2.0A)";
        QTest::newRow("dollar") << "$800"
                                << "COB-ID 2048 = 0x800: needs 29 bits (2.0B)";
        QTest::newRow("largest 29-bit") << "0x1FFFFFFF"
                                        << "COB-ID 536870911 = 0x1FFFFFFF: needs 29 bits (2.0B)";
        QTest::newRow("beyond 29 bits") << "0x20000000"
                                        << "COB-ID 536870912 = 0x20000000: more than 29 bits";
        QTest::newRow("trailing blank") << "12 "
                                        << "COB-ID \"12 \" is no number";
        QTest::newRow("negative") << "-1"
                                  << "COB-ID \"-1\" is no number";
    }
    void cobIdDescription()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QCOMPARE(kalidor::cobIdDescription(cell, TextTable()), shown);
    }
};

// Generates main, which runs the test object without creating an application instance.
QTEST_APPLESS_MAIN(TestCanFrames)
#include "tst_canframes.moc"
