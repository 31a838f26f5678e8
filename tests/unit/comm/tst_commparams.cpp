/*
 * Tests the general communication parameters file ParGen.xml. It holds the address, subnet mask
 * and gateway as four text bytes each, a gateway switch, a station name and a CAN bit-rate index.
 * Files are written into a ProjectFixture and read with readCommParamsFile. A missing file yields
 * defaults, each element is read independently, and elements that cannot be read as a switch or
 * number are listed in unreadableElements. validateCommParams returns only the first failure, with
 * a message from the given TextTable and the field it concerns.
 */
#include "comm/CommParamsFile.h"
#include "comm/CommValidation.h"

#include "ProjectFixture.h"

#include <QTest>

using namespace kalidor;

class TestCommParams : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults()
    {
        ProjectFixture project;
        const Result<CommParams> read = readCommParamsFile(project.filePath("ParGen.xml"));
        QVERIFY(read.ok());
        const CommParams& p = read.value();
        QCOMPARE(p.address, (std::array<QString, 4>{"192", "168", "0", "10"}));
        QCOMPARE(p.mask, (std::array<QString, 4>{"255", "255", "255", "0"}));
        QCOMPARE(p.gateway, (std::array<QString, 4>{"192", "168", "0", "1"}));
        QVERIFY(!p.gatewayEnabled);
        QCOMPARE(p.stationName, QStringLiteral("devicename1"));
        QCOMPARE(p.canBitRateIndex, 9);
    }

    void eachElementOnItsOwn_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("ip4");
        QTest::addColumn<bool>("gatewayEnabled");
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<QString>("station");
        // Elements absent from the file keep their defaults one by one, so a missing IP4 stays
        // "10" while the others are read.
        QTest::newRow("IP4 missing") << parGenXml({{"SNMP_Manager_IP1", "10"}}) << "10" << false << 9 << "devicename1";
        // The switch reads as on only for "1". "true" and "yes" leave it off, and a non-numeric
        // rate falls back to 9.
        QTest::newRow("switch 1, rate 3")
            << parGenXml({{"SNMP_Manager_EN_GAT", "1"}, {"CAN_BAUDRATE", "3"}}) << "10" << true << 3 << "devicename1";
        QTest::newRow("switch true, rate x") << parGenXml({{"SNMP_Manager_EN_GAT", "true"}, {"CAN_BAUDRATE", "x"}})
                                             << "10" << false << 9 << "devicename1";
        QTest::newRow("switch yes") << parGenXml({{"SNMP_Manager_EN_GAT", "yes"}}) << "10" << false << 9
                                    << "devicename1";
        // A numeric rate outside the bit-rate list, such as 12, is kept as read.
        QTest::newRow("rate out of list kept")
            << parGenXml({{"CAN_BAUDRATE", "12"}}) << "10" << false << 12 << "devicename1";
        // Text values are stored unchanged, with leading blanks and beyond any length limit, so
        // checking them is left to validation.
        QTest::newRow("texts kept as stored")
            << parGenXml({{"SNMP_Manager_IP4", " 300"}, {"SNMP_Name_of_Station", "  a name longer than fifteen "}})
            << " 300" << false << 9 << "  a name longer than fifteen ";
        // An XML declaration before the root element is accepted.
        QTest::newRow("declaration first")
            << QByteArray("<?xml version=\"1.0\"?>") + parGenXml({{"SNMP_Manager_IP4", "7"}}) << "7" << false << 9
            << "devicename1";
    }
    void eachElementOnItsOwn()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, ip4);
        QFETCH(bool, gatewayEnabled);
        QFETCH(int, bitRate);
        QFETCH(QString, station);
        ProjectFixture project;
        project.write("ParGen.xml", file);
        const Result<CommParams> read = readCommParamsFile(project.filePath("ParGen.xml"));
        QVERIFY(read.ok());
        // address[2] is compared too, to show that elements the file lacks keep their defaults
        // beside those it sets.
        QCOMPARE(read.value().address[3], ip4);
        QCOMPARE(read.value().address[2], QStringLiteral("0"));
        QCOMPARE(read.value().gatewayEnabled, gatewayEnabled);
        QCOMPARE(read.value().canBitRateIndex, bitRate);
        QCOMPARE(read.value().stationName, station);
    }

    // Mismatched tags make the read fail, and the error text must contain the file name.
    void unparsableFileIsAnErrorNamingIt()
    {
        ProjectFixture project;
        project.write("ParGen.xml", "<Par_Gen><SNMP_Manager_IP1>1</Par_Gen>");
        const Result<CommParams> read = readCommParamsFile(project.filePath("ParGen.xml"));
        QVERIFY(!read.ok());
        QVERIFY(read.error().contains(QStringLiteral("ParGen.xml")));
    }

    // The exact output lists IP1-4, SM1-4, GAT1-4, the switch as "1", the escaped station name and
    // the rate. A version comment and newline follow. The mask and gateway left unset are written
    // with their defaults.
    void writtenBytesAndRoundTrip()
    {
        CommParams params;
        params.address = {"010", "0", " 1", "2"};
        params.gatewayEnabled = true;
        params.stationName = QStringLiteral("Line <4>");
        params.canBitRateIndex = 3;
        QCOMPARE(commParamsFileContent(params),
                 QByteArray("<Par_Gen><SNMP_Manager_IP1>010</SNMP_Manager_IP1><SNMP_Manager_IP2>0</SNMP_Manager_IP2>"
                            "<SNMP_Manager_IP3> 1</SNMP_Manager_IP3><SNMP_Manager_IP4>2</SNMP_Manager_IP4>"
                            "<SNMP_Manager_SM1>255</SNMP_Manager_SM1><SNMP_Manager_SM2>255</SNMP_Manager_SM2>"
                            "<SNMP_Manager_SM3>255</SNMP_Manager_SM3><SNMP_Manager_SM4>0</SNMP_Manager_SM4>"
                            "<SNMP_Manager_GAT1>192</SNMP_Manager_GAT1><SNMP_Manager_GAT2>168</SNMP_Manager_GAT2>"
                            "<SNMP_Manager_GAT3>0</SNMP_Manager_GAT3><SNMP_Manager_GAT4>1</SNMP_Manager_GAT4>"
                            "<SNMP_Manager_EN_GAT>1</SNMP_Manager_EN_GAT>"
                            "<SNMP_Name_of_Station>Line &lt;4&gt;</SNMP_Name_of_Station>"
                            "<CAN_BAUDRATE>3</CAN_BAUDRATE></Par_Gen><!--SW_VERSION = 1.000-->\n"));

        ProjectFixture project;
        const QString path = project.filePath("ParGen.xml");
        QVERIFY(writeCommParamsFile(path, params).ok());
        const Result<CommParams> back = readCommParamsFile(path);
        QVERIFY(back.ok());
        // Reading the written file gives back parameters equal to the ones saved, by the type's
        // operator==.
        QVERIFY(back.value() == params);
    }

    // Each case changes one byte of one group. The expected field is the group's CommField base
    // plus the byte index, and -1 when the parameters are valid.
    void validation_data()
    {
        QTest::addColumn<QString>("group"); // address, mask or gateway
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gatewayEnabled");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::addColumn<int>("field");       // -1: none

        // Defaults with "192" in IP1 pass even with the gateway switched on.
        QTest::newRow("all defaults") << "address" << 0 << "192" << true << "" << -1;
        // Each byte must be a number from 0 to 255. 256 and -1 fail, as do a trailing blank and an
        // empty text.
        QTest::newRow("IP1 256") << "address" << 0 << "256" << false
                                 << "Error SNMP Manager!! IP Address 1 must be between 0 and 255"
                                 << CommField::Address + 0;
        QTest::newRow("IP4 -1") << "address" << 3 << "-1" << false
                                << "Error SNMP Manager!! IP Address 4 must be between 0 and 255"
                                << CommField::Address + 3;
        QTest::newRow("IP2 trailing blank")
            << "address" << 1 << "12 " << false << "Error SNMP Manager!! IP Address 2 must be between 0 and 255"
            << CommField::Address + 1;
        QTest::newRow("IP3 empty") << "address" << 2 << "" << false
                                   << "Error SNMP Manager!! IP Address 3 must be between 0 and 255"
                                   << CommField::Address + 2;
        // A leading blank and a $ hexadecimal value are accepted, as for CAN COB-IDs.
        QTest::newRow("IP2 leading blank is fine") << "address" << 1 << " 12" << false << "" << -1;
        QTest::newRow("IP2 hexadecimal is fine") << "address" << 1 << "$FF" << false << "" << -1;
        QTest::newRow("mask 1") << "mask" << 0 << "x" << false
                                << "Error SNMP Manager!! SUBNET Mask 1 must be between 0 and 255"
                                << CommField::Mask + 0;
        QTest::newRow("mask 4") << "mask" << 3 << "1000" << false
                                << "Error SNMP Manager!! SUBNET Mask 4 must be between 0 and 255"
                                << CommField::Mask + 3;
        // Gateway bytes are checked only while the gateway is enabled: 999 passes with it off and
        // fails with it on.
        QTest::newRow("gateway off: 999 accepted") << "gateway" << 0 << "999" << false << "" << -1;
        QTest::newRow("gateway on: 999 refused")
            << "gateway" << 0 << "999" << true << "Error SNMP Manager!! GATEWAY IP 1 must be between 0 and 255"
            << CommField::Gateway + 0;
        QTest::newRow("gateway on: empty byte 4")
            << "gateway" << 3 << "" << true << "Error SNMP Manager!! GATEWAY IP 4 must be between 0 and 255"
            << CommField::Gateway + 3;
    }
    void validation()
    {
        QFETCH(QString, group);
        QFETCH(int, byte);
        QFETCH(QString, text);
        QFETCH(bool, gatewayEnabled);
        QFETCH(QString, message);
        QFETCH(int, field);
        CommParams params;
        params.gatewayEnabled = gatewayEnabled;
        // Any group name other than "address" or "mask" selects the gateway array.
        auto& bytes = group == "address" ? params.address : group == "mask" ? params.mask : params.gateway;
        bytes[std::size_t(byte)] = text;
        params.canBitRateIndex = 42; // an index outside the list is the device's 250 kbit/s, not an error

        const std::optional<ValidationFailure> failure = validateCommParams(params, TextTable());
        // A failure must exist exactly when a message is expected, and then its text and field are
        // compared.
        QCOMPARE(failure.has_value(), !message.isEmpty());
        if (failure) {
            QCOMPARE(failure->message, message);
            QCOMPARE(failure->field, field);
        }
    }

    // The name and the elements the dialog cannot show are what else reaches the device.
    void stationNameAndUnreadableElements_data()
    {
        QTest::addColumn<QString>("stationName");
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::addColumn<int>("field");

        // A station name may hold up to 16 characters, each at most U+00FF. 16 letters pass, 17
        // fail, Latin-1 letters pass, and Ł lies above U+00FF.
        const QString badName =
            QStringLiteral("Error SNMP Manager!! The Name of Station must have at most 16 characters, "
                           "each one the device can store in one byte (up to U+00FF)");
        QTest::newRow("16 characters fill the field") << "ABCDEFGHIJKLMNOP" << QStringList() << "" << -1;
        QTest::newRow("Latin-1 letters fit") << "Stazione Nò ÿ" << QStringList() << "" << -1;
        QTest::newRow("17 characters") << "ABCDEFGHIJKLMNOPQ" << QStringList() << badName << CommField::StationName;
        QTest::newRow("a character above U+00FF") << "Łódź" << QStringList() << badName << CommField::StationName;
        // A control character gets its own message instead of the length and range message.
        QTest::newRow("a pasted control character")
            << "Boiler\u0001Room" << QStringList()
            << "Error SNMP Manager!! The Name of Station holds a control character, which the project file cannot keep"
            << CommField::StationName;
        // A listed unreadable element fails with a general message naming that element and no
        // field.
        QTest::newRow("a bit rate that is no number")
            << "x" << QStringList{"CAN_BAUDRATE"}
            << "Error!! The file holds a value that cannot be read for CAN_BAUDRATE" << -1;
    }
    void stationNameAndUnreadableElements()
    {
        QFETCH(QString, stationName);
        QFETCH(QStringList, unreadable);
        QFETCH(QString, message);
        QFETCH(int, field);
        CommParams params;
        params.stationName = stationName;
        params.unreadableElements = unreadable;
        const std::optional<ValidationFailure> failure = validateCommParams(params, TextTable());
        QCOMPARE(failure ? failure->message : QString(), message);
        if (failure)
            QCOMPARE(failure->field, field);
    }

    // What the dialog would show differently from what the compiler stores is listed on reading.
    void readingListsUnreadableElements_data()
    {
        // Values the reader understands are not listed: switch "0", rate 3, and even rate -1,
        // which is outside the list but a number. "yes", an empty switch and "fast" are listed.
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QStringList>("unreadable");
        QTest::newRow("switch 0 and bit rate 3") << QByteArray("<SNMP_Manager_EN_GAT>0</SNMP_Manager_EN_GAT>"
                                                               "<CAN_BAUDRATE>3</CAN_BAUDRATE>")
                                                 << QStringList();
        QTest::newRow("out-of-list bit rate -1 is read")
            << QByteArray("<CAN_BAUDRATE>-1</CAN_BAUDRATE>") << QStringList();
        QTest::newRow("switch yes") << QByteArray("<SNMP_Manager_EN_GAT>yes</SNMP_Manager_EN_GAT>")
                                    << QStringList{"SNMP_Manager_EN_GAT"};
        QTest::newRow("empty switch") << QByteArray("<SNMP_Manager_EN_GAT/>") << QStringList{"SNMP_Manager_EN_GAT"};
        QTest::newRow("bit rate junk") << QByteArray("<CAN_BAUDRATE>fast</CAN_BAUDRATE>")
                                       << QStringList{"CAN_BAUDRATE"};
    }
    void readingListsUnreadableElements()
    {
        QFETCH(QByteArray, elements);
        QFETCH(QStringList, unreadable);
        ProjectFixture project;
        // Each case wraps its elements in Par_Gen, and the elements left out use defaults without
        // being listed.
        project.write("ParGen.xml", "<Par_Gen>" + elements + "</Par_Gen>");
        const Result<CommParams> read = readCommParamsFile(project.filePath("ParGen.xml"));
        QVERIFY(read.ok());
        QCOMPARE(read.value().unreadableElements, unreadable);
    }

    // Every byte field has its own message, in the order address, mask, gateway.
    void eachFieldHasItsMessage()
    {
        // Byte texts run from entry 444 in the order address, mask, gateway: 444-447, 448-451,
        // 452-455. For example, mask byte i = 1 is entry 449 and its message holds "2". The
        // gateway is enabled so its four bytes are checked too.
        const TextTable texts;
        int entry = 444;
        for (std::array<QString, 4> CommParams::*group :
             {&CommParams::address, &CommParams::mask, &CommParams::gateway}) {
            for (std::size_t i = 0; i < 4; ++i, ++entry) {
                CommParams params;
                params.gatewayEnabled = true;
                (params.*group)[i] = QStringLiteral("x");
                const std::optional<ValidationFailure> failure = validateCommParams(params, texts);
                QVERIFY(failure);
                QCOMPARE(failure->message, texts.text(entry));
                QVERIFY(failure->message.startsWith(QStringLiteral("Error SNMP Manager!! ")));
                QVERIFY(failure->message.contains(QString::number(i + 1)));
            }
        }
    }

    // Both a mask byte and an address byte are bad, and the address byte is reported, so address
    // bytes are checked before the mask. Replacing entry 446 shows the message comes from the text
    // table.
    void firstFailureWinsAndFollowsTheLanguage()
    {
        CommParams params;
        params.mask[1] = QStringLiteral("x");
        params.address[2] = QStringLiteral("x");
        TextTable texts;
        texts.replace(446, QStringLiteral("Indirizzo IP 3 errato"));
        const std::optional<ValidationFailure> failure = validateCommParams(params, texts);
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Indirizzo IP 3 errato"));
    }
};

// Generates main, which runs the test object without creating an application instance.
QTEST_APPLESS_MAIN(TestCommParams)
#include "tst_commparams.moc"
