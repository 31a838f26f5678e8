/*
 * Tests the SNMP rule table from file to device: readRuleFile, writeRuleFile and ruleFileContent
 * move rows between XML and RuleRow under snmpRulesLayout, helpers parse and format IPv4 addresses
 * and map choice texts to codes, and checkOid and validateSnmpRules check rows before a save or a
 * compile. ProjectFixture gives each slot its own project folder, and RuleRows supplies the XML
 * builders, validSnmpRule and cell access by column. The last slot confirms that the text-room
 * limit the validator enforces matches the bytes a StringPool fills when readSnmpRule compiles the
 * same rows.
 */
#include "device/ImageLayout.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"
#include "snmp/SnmpValues.h"

#include "ProjectFixture.h"
#include "RuleRows.h"

#include <QTest>

// Registers RowSource so it can be a QTest data column.
Q_DECLARE_METATYPE(kalidor::RowSource)

using namespace kalidor;

namespace {

using Cells = QList<std::pair<int, QString>>;

} // namespace

class TestSnmpRules : public QObject {
    Q_OBJECT

private slots:
    void readingFillsMissingAttributes()
    {
        ProjectFixture project;
        // The first row names only two attributes; the second has Enable present but empty.
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access",
                                                   {rowXml({{"IP_Address", "10.0.0.1"}, {"OID", "1.3"}}),
                                                    rowXml({{"Enable", ""}, {"IP_Address", " "}, {"Mnemonic", "x"}})}));
        const Result<QList<RuleRow>> read = readRuleFile(project.filePath("SNMP_Manager.xml"), snmpRulesLayout());
        QVERIFY(read.ok());
        QCOMPARE(read.value().size(), 2);
        // The 22 cells follow the layout's column order, and absent attributes take per-column
        // defaults: Enable "Y", On_Change, On_Command, On_Timer and Cancel "N", ConvertFrom
        // "None", everything else empty.
        const QStringList expected{"Y", "10.0.0.1", "",     "",  "1.3", "", "", "N", "N", "N", "",
                                   "",  "",         "None", "N", "",    "", "", "",  "",  "",  ""};
        QCOMPARE(read.value().first(), expected);
        QCOMPARE(cell(read.value().at(1), SnmpColumn::Enable), QString()); // present but empty stays empty
        QCOMPARE(cell(read.value().at(1), SnmpColumn::Mnemonic), QStringLiteral("x"));
    }

    // Every row of the file is read, so that rows beyond the table are refused instead of lost.
    void rowsBeyondTheTableAreReadAndRefused()
    {
        QList<QByteArray> rows;
        for (int i = 0; i < 600; ++i)
            rows.append(rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)}}));
        ProjectFixture project;
        project.write("SNMP_Manager.xml", rulesXml("SNMP_Agent_Access", rows));
        const Result<QList<RuleRow>> read = readRuleFile(project.filePath("SNMP_Manager.xml"), snmpRulesLayout());
        // The reader does not cap the row count at the table size.
        QCOMPARE(read.value().size(), 600);
        const std::optional<ValidationFailure> failure = validateSnmpRules(read.value(), TextTable(), RowSource::File);
        QVERIFY(failure);
        // Rows are numbered from 1, so 513 is the first row past the 512 the device takes.
        QCOMPARE(failure->message, QStringLiteral("Error row 513!! The table and the device take at most 512 rows"));
        QCOMPARE(failure->row, 513);
    }

    void writingStopsAtTheFirstBlankAddress()
    {
        // The first row gets Version "1", and the second row's blank address marks the end of the
        // rules, so the valid third row is not written at all.
        QList<RuleRow> rows{validSnmpRule(), validSnmpRule(), validSnmpRule()};
        cell(rows[0], SnmpColumn::Version) = QStringLiteral("1");
        cell(rows[1], SnmpColumn::IP_Address) = QStringLiteral(" ");
        const QByteArray content = ruleFileContent(rows, snmpRulesLayout());
        QCOMPARE(
            content,
            QByteArray("<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"192.168.1.125\" Version=\"1\" "
                       "Community_String=\"public\" OID=\"1.3.6.1.2.1.1.5.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"\" "
                       "On_Command=\"\" On_Timer=\"Y\" Time=\"1000\" Position=\"0\" Number_Bytes=\"2\" "
                       "ConvertFrom=\"None\" Cancel=\"\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" "
                       "Auth_Mode=\"\" Priv_Mode=\"\" Mnemonic=\"\"/></SNMP_Agent_Access>"
                       "<!--SW_VERSION = 1.103-->\n"));
        // With no rows, the root is written as an empty element with the same remark.
        QCOMPARE(ruleFileContent({}, snmpRulesLayout()), QByteArray("<SNMP_Agent_Access/><!--SW_VERSION = 1.103-->\n"));
    }

    void roundTripKeepsTextsExactly()
    {
        // The address keeps its blanks and leading zero, and the mnemonic holds quotes, an
        // ampersand, angle brackets, a tab and edge blanks, so the comparison shows that the
        // written XML escapes them and the reader neither trims nor normalises any cell.
        RuleRow row = validSnmpRule(QStringLiteral(" 010.1.1.1 "));
        cell(row, SnmpColumn::Mnemonic) = QStringLiteral("  pump \"A\" & <B>\ttab ");
        cell(row, SnmpColumn::Auth_Pass) = QStringLiteral("p\u00e4ss");
        ProjectFixture project;
        const QString path = project.filePath("SNMP_Manager.xml");
        QVERIFY(writeRuleFile(path, {row}, snmpRulesLayout()).ok());
        const Result<QList<RuleRow>> back = readRuleFile(path, snmpRulesLayout());
        QVERIFY(back.ok());
        QCOMPARE(back.value(), QList<RuleRow>{row});
    }

    void ipTextParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("octets");
        QTest::addColumn<bool>("error");
        QTest::newRow("valid") << "192.168.1.125"
                               << "192.168.1.125" << false;
        // When the part count is wrong, octets are still filled from the parts that were read,
        // with 0 in the fourth place, and error is set.
        QTest::newRow("five parts") << "1.2.3.4.5"
                                    << "1.2.3.0" << true;
        QTest::newRow("three parts") << "10.0.0"
                                     << "10.0.0.0" << true;
        // A part above 255 leaves 0 in its place and sets error.
        QTest::newRow("part above 255") << "1.2.3.256"
                                        << "1.2.3.0" << true;
        // A blank inside a part is accepted without an error.
        QTest::newRow("blank inside") << "1.2.3. 4"
                                      << "1.2.3.4" << false;
        QTest::newRow("empty") << ""
                               << "0.0.0.0" << true;
    }
    void ipTextParsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, octets);
        QFETCH(bool, error);
        const ParsedIp parsed = parseIpText(text);
        // The four octets are joined as dotted text so that one comparison covers them all.
        QCOMPARE(QStringLiteral("%1.%2.%3.%4")
                     .arg(parsed.octets[0])
                     .arg(parsed.octets[1])
                     .arg(parsed.octets[2])
                     .arg(parsed.octets[3]),
                 octets);
        QCOMPARE(parsed.error, error);
        // delivered is true exactly when the text is not empty, even when the text fails to parse.
        QCOMPARE(parsed.delivered, !text.isEmpty());
    }

    // The plain dotted form a job file must hold: digits and three dots only.
    void dottedForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dotted");
        QTest::newRow("plain") << "192.168.0.10" << true;
        // Leading zeros are accepted as long as each part has at most three digits, while the next
        // rows refuse a four-digit part even though its value is 255.
        QTest::newRow("leading zeros") << "001.002.003.004" << true;
        QTest::newRow("a part above 255") << "1.2.3.256" << false;
        QTest::newRow("four digits") << "1.2.3.0255" << false;
        QTest::newRow("three parts") << "1.2.3" << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false;
        QTest::newRow("an empty part") << "1..3.4" << false;
        QTest::newRow("hexadecimal") << "0x1.2.3.4" << false;
        QTest::newRow("a sign") << "+1.2.3.4" << false;
        QTest::newRow("a blank") << " 1.2.3.4" << false;
    }
    void dottedForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, dotted);
        QCOMPARE(isDottedIpv4(text), dotted);
    }

    void addressValueAndText()
    {
        const Ipv4Octets octets{192, 168, 0, 10};
        // The first octet is the high byte: 192, 168, 0, 10 become 0xC0, 0xA8, 0x00, 0x0A.
        QCOMPARE(ipv4Value(octets), 0xC0A8000Au);
        QCOMPARE(ipv4Octets(0xC0A8000Au), octets);
        QCOMPARE(dottedIpv4(octets), QStringLiteral("192.168.0.10"));
    }

    void codes()
    {
        // Matching ignores case and surrounding blanks; a blank security level gives -1, while an
        // unknown auth mode such as "SHA1" gives 0.
        QCOMPARE(securityLevelCode(u"Auth NoPriv"), 1);
        QCOMPARE(securityLevelCode(u" auth priv "), 3);
        QCOMPARE(securityLevelCode(u"NoAuth NoPriv"), 0);
        QCOMPARE(securityLevelCode(u"  "), -1);
        QCOMPARE(authModeCode(u"md5"), 1);
        QCOMPARE(authModeCode(u"SHA"), 2);
        QCOMPARE(authModeCode(u"SHA1"), 0);
        QCOMPARE(privModeCode(u"des "), 1);
        QCOMPARE(privModeCode(u"AES"), 2);
        // Conversion codes: None 0, Float 1, Float * 10 is 2, Float * 100 is 3, with case and edge
        // blanks ignored.
        QCOMPARE(conversionCode(u" Float * 10 "), 2);
        QCOMPARE(conversionCode(u"float"), 1);
        QCOMPARE(conversionCode(u"FLOAT * 100"), 3);
        QCOMPARE(conversionCode(u"None"), 0);
    }

    void oidCheck_data()
    {
        QTest::addColumn<QString>("oid");
        QTest::addColumn<int>("result");
        // Result codes: 0 valid, 1 longer than 128 characters, 2 a character other than a digit or
        // a dot (including an empty string), 3 leading dot, 4 trailing dot, 5 consecutive dots, 6
        // a number above 65535.
        QTest::newRow("valid") << "1.3.6.1.2.1.1.5.0" << 0;
        QTest::newRow("65535") << "1.3.65535" << 0;
        // Leading zeros do not count against the limit; the value 65535 is accepted.
        QTest::newRow("leading zeros") << "1.3.0000000000000000000065535" << 0;
        QTest::newRow("129 characters") << QString(129, QChar(u'1')) << 1;
        // Exactly 128 characters passes the length check, but as one number it exceeds 65535.
        QTest::newRow("128 characters of one huge number") << QString(128, QChar(u'1')) << 6;
        QTest::newRow("letter") << "1.3.a" << 2;
        QTest::newRow("blank") << "1.3 " << 2;
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("starts with dot") << ".1.3" << 3;
        QTest::newRow("ends with dot") << "1.3." << 4;
        // A lone dot reports the leading-dot code, so the start is checked before the end.
        QTest::newRow("only a dot") << "." << 3;
        QTest::newRow("two dots") << "1..3" << 5;
        QTest::newRow("70000") << "1.3.70000" << 6;
    }
    void oidCheck()
    {
        QFETCH(QString, oid);
        QFETCH(int, result);
        QCOMPARE(checkOid(oid), result);
    }

    // Each message of the dialog once: cells changed in row 1 of a two-row table, or nothing.
    void validation_data()
    {
        QTest::addColumn<Cells>("changes");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::addColumn<int>("column");

        QTest::newRow("valid") << Cells{} << "" << 0;
        // A rule with Enable "N" is skipped entirely, however bad its other cells are.
        QTest::newRow("disabled rule is not checked")
            << Cells{{SnmpColumn::Enable, "N"}, {SnmpColumn::IP_Address, "999.1.1.1"}, {SnmpColumn::OID, ""}} << ""
            << 0;
        // Enable is trimmed before the comparison, so " Y " counts as enabled.
        QTest::newRow("enable with blanks is checked")
            << Cells{{SnmpColumn::Enable, " Y "}, {SnmpColumn::IP_Address, "192.168.1"}}
            << "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"
            << int(SnmpColumn::IP_Address);
        QTest::newRow("five-part address")
            << Cells{{SnmpColumn::IP_Address, "192.168.1.1.5"}}
            << "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"
            << int(SnmpColumn::IP_Address);
        QTest::newRow("OID too long") << Cells{{SnmpColumn::OID, QString(129, QChar(u'1'))}}
                                      << "Error row 1!! OID string is too much length" << int(SnmpColumn::OID);
        QTest::newRow("OID letter") << Cells{{SnmpColumn::OID, "1.3.a"}}
                                    << "Error row 1!! OID string can contains only number and \".\""
                                    << int(SnmpColumn::OID);
        QTest::newRow("OID empty") << Cells{{SnmpColumn::OID, ""}}
                                   << "Error row 1!! OID string can contains only number and \".\""
                                   << int(SnmpColumn::OID);
        QTest::newRow("OID first dot") << Cells{{SnmpColumn::OID, ".1.3"}}
                                       << "Error row 1!! OID string cannot start with a \".\"" << int(SnmpColumn::OID);
        QTest::newRow("OID last dot") << Cells{{SnmpColumn::OID, "1.3."}}
                                      << "Error row 1!! OID string cannot finish with a \".\"" << int(SnmpColumn::OID);
        QTest::newRow("OID double dot") << Cells{{SnmpColumn::OID, "1..3"}}
                                        << "Error row 1!! OID string cannot contains two or more consecutive \".\""
                                        << int(SnmpColumn::OID);
        QTest::newRow("OID big number")
            << Cells{{SnmpColumn::OID, "1.3.70000"}}
            << "Error row 1!! OID string cannot contains number major of 65535 between two \".\""
            << int(SnmpColumn::OID);
        // The base rule has its timer on, so a Time of 0 is checked against 1..100000000.
        QTest::newRow("timer with time 0")
            << Cells{{SnmpColumn::Time, "0"}} << "Error row 1!! Time must be between 1 and 100000000 ms"
            << int(SnmpColumn::Time);
        // With the timer off, an empty Time is not checked.
        QTest::newRow("no timer, empty time") << Cells{{SnmpColumn::On_Timer, "N"}, {SnmpColumn::Time, ""}} << "" << 0;
        QTest::newRow("number bytes empty")
            << Cells{{SnmpColumn::Number_Bytes, ""}} << "Error row 1!! Number bytes must be between 0 and 1024"
            << int(SnmpColumn::Number_Bytes);
        QTest::newRow("number bytes 1025")
            << Cells{{SnmpColumn::Number_Bytes, "1025"}} << "Error row 1!! Number bytes must be between 0 and 1024"
            << int(SnmpColumn::Number_Bytes);
        // A blank conversion is reported as not selected, unlike unknown text, which gets the
        // choice message in the "conversion junk" row.
        QTest::newRow("no conversion") << Cells{{SnmpColumn::ConvertFrom, " "}}
                                       << "Error row 1!! Conversion not selected" << int(SnmpColumn::ConvertFrom);
        // The failure points at Security_Level even though only Version changed.
        QTest::newRow("v3 without level")
            << Cells{{SnmpColumn::Version, "3"}} << "Error row 1!! Security Level must be selected"
            << int(SnmpColumn::Security_Level);
        QTest::newRow("v3 noauth needs no modes")
            << Cells{{SnmpColumn::Version, "3"}, {SnmpColumn::Security_Level, "NoAuth NoPriv"}} << "" << 0;
        QTest::newRow("v3 auth without mode")
            << Cells{{SnmpColumn::Version, "3"}, {SnmpColumn::Security_Level, "Auth NoPriv"}}
            << "Error row 1!! Auth Mode must be selected" << int(SnmpColumn::Auth_Mode);
        QTest::newRow("v3 auth priv without priv mode")
            << Cells{{SnmpColumn::Version, "3"},
                     {SnmpColumn::Security_Level, "Auth Priv"},
                     {SnmpColumn::Auth_Mode, "MD5"}}
            << "Error row 1!! Priv Mode must be selected" << int(SnmpColumn::Priv_Mode);
        QTest::newRow("v3 complete") << Cells{{SnmpColumn::Version, "3"},
                                              {SnmpColumn::Security_Level, "Auth Priv"},
                                              {SnmpColumn::Auth_Mode, "MD5"},
                                              {SnmpColumn::Priv_Mode, "AES"}}
                                     << "" << 0;
        // What reaches the image must be what the cell says.
        const QString position = QStringLiteral("Error row 1!! Position must be between 0 and 1999");
        QTest::newRow("position 1999") << Cells{{SnmpColumn::Position, "1999"}} << "" << 0;
        QTest::newRow("position empty") << Cells{{SnmpColumn::Position, ""}} << "" << 0;
        // Values outside 0..1999, values too large for an int, hex with a sign and non-numeric
        // text are all refused with the same message.
        QTest::newRow("position 2000") << Cells{{SnmpColumn::Position, "2000"}} << position
                                       << int(SnmpColumn::Position);
        QTest::newRow("position 2147483647")
            << Cells{{SnmpColumn::Position, "2147483647"}} << position << int(SnmpColumn::Position);
        QTest::newRow("position -0x10") << Cells{{SnmpColumn::Position, "-0x10"}} << position
                                        << int(SnmpColumn::Position);
        QTest::newRow("position junk") << Cells{{SnmpColumn::Position, "ten"}} << position << int(SnmpColumn::Position);
        // Even with the timer off, a Time that reads as a number must lie in range, while text
        // that is no number passes, as the next row shows.
        QTest::newRow("no timer, time -0x10")
            << Cells{{SnmpColumn::On_Timer, "N"}, {SnmpColumn::Time, "-0x10"}}
            << "Error row 1!! Time must be between 1 and 100000000 ms" << int(SnmpColumn::Time);
        QTest::newRow("no timer, time no number")
            << Cells{{SnmpColumn::On_Timer, "N"}, {SnmpColumn::Time, "x"}} << "" << 0;
        // Lower-case "y" counts as on for both On_Timer and Enable.
        QTest::newRow("timer in lower case is checked")
            << Cells{{SnmpColumn::On_Timer, "y"}, {SnmpColumn::Time, ""}}
            << "Error row 1!! Time must be between 1 and 100000000 ms" << int(SnmpColumn::Time);
        QTest::newRow("enable in lower case is checked")
            << Cells{{SnmpColumn::Enable, "y"}, {SnmpColumn::IP_Address, "1.2.3"}}
            << "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"
            << int(SnmpColumn::IP_Address);
        QTest::newRow("number bytes 255") << Cells{{SnmpColumn::Number_Bytes, "255"}} << "" << 0;
        // 300 is within 0..1024, but above 255 the device cannot store it, so a second, narrower
        // check applies.
        QTest::newRow("number bytes 300")
            << Cells{{SnmpColumn::Number_Bytes, "300"}}
            << "Error row 1!! Number bytes above 255 do not fit the device, which keeps the number in one byte"
            << int(SnmpColumn::Number_Bytes);
        // The message lists the column's allowed choices; Mode is matched regardless of case,
        // while Type with a trailing blank is refused.
        QTest::newRow("version 7") << Cells{{SnmpColumn::Version, "7"}}
                                   << "Error row 1!! The value \u201C7\u201D is not one of the choices of its column: "
                                      "1, 2, 3"
                                   << int(SnmpColumn::Version);
        QTest::newRow("mode in lower case") << Cells{{SnmpColumn::Mode, "set"}} << "" << 0;
        QTest::newRow("mode Gett") << Cells{{SnmpColumn::Mode, "Gett"}}
                                   << "Error row 1!! The value \u201CGett\u201D is not one of the choices of its "
                                      "column: Get, Set, Trap"
                                   << int(SnmpColumn::Mode);
        QTest::newRow("type with a blank") << Cells{{SnmpColumn::Type, "Int "}}
                                           << "Error row 1!! The value \u201CInt \u201D is not one of the choices of "
                                              "its column: String, Int"
                                           << int(SnmpColumn::Type);
        QTest::newRow("conversion junk") << Cells{{SnmpColumn::ConvertFrom, "Double"}}
                                         << "Error row 1!! The value \u201CDouble\u201D is not one of the choices of "
                                            "its column: None, Float, Float * 10, Float * 100"
                                         << int(SnmpColumn::ConvertFrom);
        QTest::newRow("v3 auth mode junk")
            << Cells{{SnmpColumn::Version, "3"},
                     {SnmpColumn::Security_Level, "Auth NoPriv"},
                     {SnmpColumn::Auth_Mode, "MD4"}}
            << "Error row 1!! The value \u201CMD4\u201D is not one of the choices of its column: MD5, SHA"
            << int(SnmpColumn::Auth_Mode);
        QTest::newRow("v3 security level junk")
            << Cells{{SnmpColumn::Version, "3"}, {SnmpColumn::Security_Level, "Paranoid"}}
            << "Error row 1!! The value \u201CParanoid\u201D is not one of the choices of its column: NoAuth NoPriv, "
               "Auth NoPriv, Auth Priv"
            << int(SnmpColumn::Security_Level);
        // The text checks refuse any character above U+00FF in Community_String, User and
        // Auth_Pass, while Latin-1 letters pass.
        const QString oneByte = QStringLiteral(" cannot be stored by the device, which keeps one byte per character "
                                               "(up to U+00FF)");
        QTest::newRow("community with a euro sign")
            << Cells{{SnmpColumn::Community_String, "\u20ACpublic"}}
            << "Error row 1!! The character \u201C\u20AC\u201D" + oneByte << int(SnmpColumn::Community_String);
        QTest::newRow("community of Latin-1 letters") << Cells{{SnmpColumn::Community_String, "caf\u00E9"}} << "" << 0;
        QTest::newRow("v3 user with L stroke")
            << Cells{{SnmpColumn::Version, "3"},
                     {SnmpColumn::Security_Level, "NoAuth NoPriv"},
                     {SnmpColumn::User, "\u0141ukasz"}}
            << "Error row 1!! The character \u201C\u0141\u201D" + oneByte << int(SnmpColumn::User);
        QTest::newRow("v3 auth pass with A macron")
            << Cells{{SnmpColumn::Version, "3"},
                     {SnmpColumn::Security_Level, "Auth NoPriv"},
                     {SnmpColumn::Auth_Mode, "SHA"},
                     {SnmpColumn::Auth_Pass, "\u0100secret"}}
            << "Error row 1!! The character \u201C\u0100\u201D" + oneByte << int(SnmpColumn::Auth_Pass);
        // A version-1 rule does not check User, so its character is accepted.
        QTest::newRow("v1 community ignores the unused user") << Cells{{SnmpColumn::User, "\u0141ukasz"}} << "" << 0;
        // With the leading blank trimmed, row 1 has the same address, version and OID as row 2, so
        // both rows are named and the failure points at IP_Address.
        QTest::newRow("same request twice")
            << Cells{{SnmpColumn::IP_Address, " 10.0.0.2"}}
            << "Error in rows 1 and 2!! Same IP Address, Version and OID used" << int(SnmpColumn::IP_Address);
    }
    void validation()
    {
        QFETCH(Cells, changes);
        QFETCH(QString, message);
        QFETCH(int, column);
        QList<RuleRow> rows{validSnmpRule(QStringLiteral("10.0.0.1")), validSnmpRule(QStringLiteral("10.0.0.2"))};
        for (const auto& [changedColumn, text] : changes)
            cell(rows[0], changedColumn) = text;
        const std::optional<ValidationFailure> failure = validateSnmpRules(rows, TextTable());
        // An absent failure is compared as an empty message, matching the data column's
        // convention.
        QCOMPARE(failure ? failure->message : QString(), message);
        if (failure) {
            QCOMPARE(failure->column, column);
            // Failure rows are counted from 1.
            QVERIFY(failure->row >= 1);
        }
    }

    void duplicatesNameBothRowsAndSkipDisabledOnes()
    {
        QList<RuleRow> rows;
        for (int i = 1; i <= 9; ++i)
            rows.append(validSnmpRule(QStringLiteral("10.0.0.%1").arg(i)));
        // Row 9 takes row 2's address, so the message names the earlier row first and the failure
        // points at row 9.
        cell(rows[8], SnmpColumn::IP_Address) = QStringLiteral("10.0.0.2");
        const std::optional<ValidationFailure> failure = validateSnmpRules(rows, TextTable());
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Error in rows 2 and 9!! Same IP Address, Version and OID used"));
        QCOMPARE(failure->row, 9);

        // A disabled rule takes no part in the duplicate check.
        cell(rows[8], SnmpColumn::Enable) = QStringLiteral("N");
        QVERIFY(!validateSnmpRules(rows, TextTable()));
        cell(rows[8], SnmpColumn::Enable) = QStringLiteral("Y");
        // The duplicate key includes Version, so a different version also clears it.
        cell(rows[8], SnmpColumn::Version) = QStringLiteral("1");
        QVERIFY(!validateSnmpRules(rows, TextTable()));
    }

    // A table: empty rows after the last rule are free, a rule after an empty row is refused (the
    // save would drop it). A file: every row is a rule and must have its address.
    void emptyRows_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<RowSource>("source");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("row");
        const QString gap = QStringLiteral(
            "Error row 2!! The row is empty, but row 3 after it is used: fill the empty row or delete it");
        const QString noKey = QStringLiteral("Error row 2!! The row is stored without the cell that makes it a rule "
                                             "(IP Address or CobID): fill it or delete the row");
        QTest::newRow("table: empty rows at the end")
            << QStringList{"10.0.0.1", "", " "} << RowSource::Table << "" << 0;
        QTest::newRow("table: a rule after an empty row")
            << QStringList{"10.0.0.1", "  ", "10.0.0.3", ""} << RowSource::Table << gap << 2;
        QTest::newRow("file: a rule without address at the end")
            << QStringList{"10.0.0.1", ""} << RowSource::File << noKey << 2;
        QTest::newRow("file: a rule without address between two")
            << QStringList{"10.0.0.1", "", "10.0.0.3"} << RowSource::File << noKey << 2;
    }
    void emptyRows()
    {
        QFETCH(QStringList, addresses);
        QFETCH(RowSource, source);
        QFETCH(QString, message);
        QFETCH(int, row);
        QList<RuleRow> rows;
        for (const QString& address : addresses)
            rows.append(validSnmpRule(address));
        const std::optional<ValidationFailure> failure = validateSnmpRules(rows, TextTable(), source);
        QCOMPARE(failure ? failure->message : QString(), message);
        if (failure) {
            QCOMPARE(failure->row, row);
            // Both messages point at the IP_Address column.
            QCOMPARE(failure->column, int(SnmpColumn::IP_Address));
        }
    }

    // The room of the texts is counted as the compiler fills it: one zero byte, then each distinct
    // text with its zero byte (47104 in all). A version-1 rule with a 20-character OID and an
    // N-character community takes 1 + 21 + N + 1.
    void textRoom_data()
    {
        QTest::addColumn<QList<RuleRow>>("rows");
        QTest::addColumn<bool>("fits");
        const auto v1Rule = [](const QString& ip, int communityLength) {
            // The OID has 20 characters, so with its zero byte it takes 21 bytes.
            RuleRow row = validSnmpRule(ip, QStringLiteral("1.3.6.1.2.1.1.5.0.10"));
            cell(row, SnmpColumn::Version) = QStringLiteral("1");
            cell(row, SnmpColumn::Community_String) = QString(communityLength, QChar(u'c'));
            return row;
        };
        const auto v3Rule = [](const QString& ip, const QString& level, const QString& authPass,
                               const QString& privPass) {
            RuleRow row = validSnmpRule(ip);
            cell(row, SnmpColumn::Version) = QStringLiteral("3");
            cell(row, SnmpColumn::Community_String).clear();
            cell(row, SnmpColumn::User) = QStringLiteral("user");
            cell(row, SnmpColumn::Security_Level) = level;
            cell(row, SnmpColumn::Auth_Mode) = QStringLiteral("SHA");
            cell(row, SnmpColumn::Priv_Mode) = QStringLiteral("AES");
            cell(row, SnmpColumn::Auth_Pass) = authPass;
            cell(row, SnmpColumn::Priv_Pass) = privPass;
            return row;
        };
        QTest::newRow("10-character community") << QList<RuleRow>{v1Rule("10.0.0.1", 10)} << true;
        // A community of 47081 characters gives 1 + 21 + 47081 + 1 = 47104, which fills the room
        // exactly.
        QTest::newRow("the room to the last byte") << QList<RuleRow>{v1Rule("10.0.0.1", 47104 - 1 - 21 - 1)} << true;
        // One more character gives 47105 bytes, one over the room.
        QTest::newRow("one byte more") << QList<RuleRow>{v1Rule("10.0.0.1", 47104 - 1 - 21)} << false;
        // The compiler keeps equal texts once.
        QTest::newRow("two rules with one 30 000-character community")
            << QList<RuleRow>{v1Rule("10.0.0.1", 30000), v1Rule("10.0.0.2", 30000)} << true;
        // Two different communities take 30001 + 30002 bytes on top of 22, far over 47104.
        QTest::newRow("two rules with 30 000 and 30 001 characters")
            << QList<RuleRow>{v1Rule("10.0.0.1", 30000), v1Rule("10.0.0.2", 30001)} << false;
        // A version-3 rule stores both pass phrases whatever its level.
        QTest::newRow("NoAuth NoPriv with a 48 000-character Auth_Pass")
            << QList<RuleRow>{v3Rule("10.0.0.1", "NoAuth NoPriv", QString(48000, u'a'), QString())} << false;
        QTest::newRow("Auth NoPriv with a 48 000-character Priv_Pass")
            << QList<RuleRow>{v3Rule("10.0.0.1", "Auth NoPriv", "authpass", QString(48000, u'p'))} << false;
        QList<RuleRow> v3Rules;
        for (int i = 0; i < 512; ++i)
            v3Rules.append(v3Rule(QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256), "Auth Priv",
                                  QStringLiteral("a%1").arg(i, 44, 10, QChar(u'0')),
                                  QStringLiteral("p%1").arg(i, 44, 10, QChar(u'0'))));
        QTest::newRow("512 rules with 45-character pass phrases") << v3Rules << false;
        // 400 rules take 36800 bytes for their pass phrases, leaving room for the few texts they
        // share.
        v3Rules.resize(400);
        QTest::newRow("400 rules with 45-character pass phrases") << v3Rules << true;
    }
    void textRoom()
    {
        QFETCH(QList<RuleRow>, rows);
        QFETCH(bool, fits);
        const std::optional<ValidationFailure> failure = validateSnmpRules(rows, TextTable());
        QCOMPARE(failure ? failure->message : QString(),
                 fits ? QString()
                      : QStringLiteral("Error!! Too many characters used for Community Name / User, OID, AuthPass and "
                                       "PrivPass"));
        // What the dialog accepts, the compiler takes.
        StringPool pool;
        // Each cell is handed to readSnmpRule as present, which fills the pool as the compiler
        // does, so the validator's verdict must match the pool's size against
        // ImageLayout::TextRoom.
        for (const RuleRow& row : rows)
            readSnmpRule([&](int column) { return std::optional<QString>(cell(row, column)); }, pool);
        QCOMPARE(pool.byteSize() <= ImageLayout::TextRoom, fits);
    }
};

// The tests need no QApplication; the moc include is required because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_APPLESS_MAIN(TestSnmpRules)
#include "tst_snmprules.moc"
