/*
 * Checks TextTable on its own: a fixed 1500 entries, built-in English texts that are compared
 * exactly, including blanks and empty entries, replace ignoring indexes outside the table, and
 * resetToDefaults restoring a replaced entry.
 */
#include "lang/TextTable.h"

#include <QTest>

using kalidor::TextTable;

class TestTextTable : public QObject {
    Q_OBJECT

private slots:
    void holdsFifteenHundredEntries()
    {
        TextTable table;
        QCOMPARE(table.size(), 1500);
        // The static Size and the size() of an instance agree.
        QCOMPARE(TextTable::Size, 1500);
    }

    // A sample from every block, including texts whose spelling and blanks are the program's own.
    void defaultTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Begin";
        // Whole strings are compared, so any trimming of the built-in texts would fail this row
        // and the "404" row.
        QTest::newRow("9 ends with a blank") << 9 << "None Configuration Opened ";
        QTest::newRow("11") << 11 << "Opened Configuration of the Converter : ";
        QTest::newRow("18") << 18 << "Error! Project not Valid";
        QTest::newRow("28") << 28 << "Open an existing configuration";
        QTest::newRow("42") << 42 << "Set the CAN Send Frames Rules";
        QTest::newRow("107") << 107 << "Error! Name Project is not valid";
        QTest::newRow("202") << 202 << "List of Available Configurations";
        QTest::newRow("306") << 306 << " / ";
        QTest::newRow("321") << 321 << "Enable Auto Size of Table Columns by Double Click";
        QTest::newRow("404 has blanks around") << 404 << " SNMP Manager ";
        QTest::newRow("455") << 455 << "Error SNMP Manager!! GATEWAY IP 4 must be between 0 and 255";
        QTest::newRow("469") << 469 << "Do you want to exit without saving changes?";
        // Entries 592 and 593 are empty, while 594 and the unused entries hold one blank; the two
        // cases are kept distinct.
        QTest::newRow("592 empty") << 592 << "";
        QTest::newRow("593 empty") << 593 << "";
        QTest::newRow("594 blank") << 594 << " ";
        QTest::newRow("640 quotes") << 640 << "!! OID string can contains only number and \".\"";
        QTest::newRow("654") << 654 << "Conversion";
        QTest::newRow("672 unclosed bracket")
            << 672 << "Select the Authority Mode (only if Security Level is set to \"Auth No Priv\" or \"Auth Priv\"";
        QTest::newRow("689")
            << 689 << "Error!! Too many characters used for Community Name / User, OID, AuthPass and PrivPass";
        QTest::newRow("1017") << 1017 << "Configuration";
        QTest::newRow("1024") << 1024 << "Insert fourth byte of IP Address";
        QTest::newRow("1037") << 1037 << "Error!!! Check the Ip Address";
        QTest::newRow("1102") << 1102 << "Error!!! Copy a valid row before Paste it";
        QTest::newRow("1307") << 1307 << "Paste Row";
        QTest::newRow("1313") << 1313 << "TimeOut";
        QTest::newRow("1322") << 1322 << "Mnemonic";
        QTest::newRow("1333") << 1333 << "Enable or Disable the possibility to cancel che byte after the Timeout";
        QTest::newRow("1342") << 1342 << "Insert the position of array where put the byte 8 of CAN frame";
        QTest::newRow("1351") << 1351 << "!! Byte2 must be between 0 and ";
        QTest::newRow("1357") << 1357 << "!! Byte8 must be between 0 and ";
        QTest::newRow("1413") << 1413 << "OnChange";
        QTest::newRow("1414") << 1414 << "OnTimer";
        QTest::newRow("1424") << 1424 << "Mnemonic";
        QTest::newRow("1438") << 1438 << "Insert the position of array to place in byte 1 of CAN frame";
        QTest::newRow("1460") << 1460 << "!! Byte8 must be between 0 and ";
        QTest::newRow("1462") << 1462 << "OnCMD";
        QTest::newRow("1463") << 1463 << "Enable or Disable the possibility to send the CAN Frame by Command";
        // Indexes without a text of their own hold a single blank, up to the last entry 1499.
        QTest::newRow("unused 7") << 7 << " ";
        QTest::newRow("unused 999") << 999 << " ";
        QTest::newRow("unused 1499") << 1499 << " ";
    }
    void defaultTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        // A new table for each row, so no row depends on another.
        QCOMPARE(TextTable().text(index), text);
    }

    void replaceAndReset()
    {
        TextTable table;
        table.replace(12, QStringLiteral("Informazioni"));
        // Indexes 1500 and -1 lie outside 0..1499; replace ignores them without growing the table.
        table.replace(1500, QStringLiteral("ignored"));
        table.replace(-1, QStringLiteral("ignored"));
        QCOMPARE(table.text(12), QStringLiteral("Informazioni"));
        QCOMPARE(table.size(), 1500);
        // Reading past the end gives an empty string.
        QCOMPARE(table.text(1500), QString());
        // Puts every entry back to its built-in text, undoing the replace of entry 12.
        table.resetToDefaults();
        QCOMPARE(table.text(12), QStringLiteral("Information"));
    }
};

QTEST_APPLESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
