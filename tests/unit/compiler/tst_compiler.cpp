/*
 * Tests the image compiler, both the encoder alone (compileWithoutValidation) and compileImage,
 * which validates first, plus writing the bank file. Each test writes XML files into a
 * ProjectFixture project, compiles them and reads fields back at fixed offsets through
 * bounds-checked helpers. The layout these offsets pin starts with 512 rule records of 36 bytes
 * from offset 0. A text pool follows at 0x4800, whose texts are referred to by device addresses
 * that map image offset 0x4800 to 0x5C800. Then come a general block at Block, holding the counts,
 * bit rate, addresses and checksum, and a section of 896 CAN frame records of 32 bytes at
 * CanSection.
 */
#include "compiler/ImageCompiler.h"
#include "device/ImageLayout.h"

#include "ProjectFixture.h"

#include <QTest>

#include <stdexcept>
#include <string>

using namespace kalidor;

namespace {

// Block and CanSection are image offsets, not device addresses: general block fields are read at
// Block plus a fixed offset.
constexpr int Block = ImageLayout::GeneralBlockOffset;
constexpr int CanSection = ImageLayout::CanSectionOffset;

// Reads of the image stop the test when they would leave it (an image that failed to compile is
// empty), instead of reading beyond it.
const std::uint8_t* bytesAt(const QByteArray& image, int offset, int length)
{
    // A failed compile leaves an empty image, so its first read lands here instead of reading
    // outside the array.
    if (offset < 0 || offset + length > image.size())
        throw std::runtime_error("reading " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                                 " of an image of " + std::to_string(image.size()));
    return reinterpret_cast<const std::uint8_t*>(image.constData()) + offset;
}

std::uint32_t u32At(const QByteArray& image, int offset)
{
    return getU32(bytesAt(image, offset, 4));
}

std::uint16_t u16At(const QByteArray& image, int offset)
{
    return getU16(bytesAt(image, offset, 2));
}

QByteArray hexAt(const QByteArray& image, int offset, int length)
{
    // This call is only for its bounds check, and its pointer is dropped. A space-separated,
    // upper-case hex string matches the "C0 A8 …" form the expectations are written in.
    bytesAt(image, offset, length);
    return image.mid(offset, length).toHex(' ').toUpper();
}

// The encoder on its own: these tests pin what each loader makes of a value, fallbacks included,
// also for values that the validation in front of it (Compile_Image) refuses.
QByteArray encode(const ProjectFixture& project)
{
    // Skipping validation lets values the checker refuses (Time -1, Position 70000, COBID abc)
    // reach the loaders, so their fallbacks and truncations can be pinned. A compile error throws
    // and ends the test.
    const Result<QByteArray> image = compileWithoutValidation(project.files());
    if (!image)
        throw std::runtime_error("the project did not compile: " + image.error().toStdString());
    return image.value();
}

QByteArray snmpFile(const QList<QByteArray>& rows)
{
    return rulesXml("SNMP_Agent_Access", rows);
}

} // namespace

class TestCompiler : public QObject {
    Q_OBJECT

private slots:
    void emptyProject()
    {
        // A project without any file: every loader takes its no-file fallback.
        ProjectFixture project;
        const QByteArray image = encode(project);
        // The size does not depend on content: the tests that fill the pool and compile a full
        // project expect the same 96256 bytes.
        QCOMPARE(image.size(), 96256);

        // 512 records × 36 bytes = 18432 = 0x4800, so the records fill offsets 0 to 0x47FF and the
        // text pool starts right after them.
        for (int record = 0; record < 512; ++record) {
            const int at = record * 36;
            // Fields 12, 16, 20 and 32 hold text addresses. An unused record points them at
            // 0x5C800, the pool's first byte, a single shared zero that reads as an empty text.
            for (const int addressField : {12, 16, 20, 32})
                QCOMPARE(u32At(image, at + addressField), 0x0005C800u);
            for (const int zeroField : {0, 4, 8, 24, 28})
                QCOMPARE(u32At(image, at + zeroField), 0u);
        }
        // With no rules the whole pool area, from 0x4800 up to 0x10000, is zero.
        QVERIFY(image.mid(0x4800, 0x10000 - 0x4800).count('\0') == 0x10000 - 0x4800);

        // Block+0 is the bit rate (see commParams). Read as a little-endian u32, 48 E8 01 00 is
        // 0x1E848 = 125000, the no-file fallback.
        QCOMPARE(hexAt(image, Block, 4), QByteArray("48 E8 01 00"));
        QCOMPARE(hexAt(image, Block + 40, 12), QByteArray("C0 A8 02 CD FF FF FF 00 FF FF FF FF"));
        QCOMPARE(u32At(image, Block + 200), 0x68800u);
        // 0x58000 = 0x5C800 − 0x4800, the device address that image offset 0 maps to under the
        // pool's addressing.
        QCOMPARE(u32At(image, Block + 368), 0x58000u);
        // Block+364 counts enabled SNMP rules and Block+112 counts enabled CAN frames: both are
        // zero here.
        QCOMPARE(u32At(image, Block + 364), 0u);
        QCOMPARE(u32At(image, Block + 112), 0u);
        // These defaults are pinned as the encoder writes them when no file sets them.
        QCOMPARE(u32At(image, Block + 12), 9600u);
        QCOMPARE(u32At(image, Block + 60), 9600u);
        QCOMPARE(u16At(image, Block + 16), 8);
        QCOMPARE(u16At(image, Block + 64), 8);
        QCOMPARE(u16At(image, Block + 52), 10000);
        QCOMPARE(u16At(image, Block + 54), 10001);
        QCOMPARE(u16At(image, Block + 56), 10001);
        // The checksum at Block+2044 for the empty project. checksumFollowsEachByte shows how it
        // moves with the content.
        QCOMPARE(u32At(image, Block + 2044), 0x00000D75u);

        // Each unused frame record is 16 zero bytes followed by 16 bytes of FF, the value an empty
        // entry of the byte list takes (see canFrames).
        for (int frame = 0; frame < 896; ++frame) {
            const int at = CanSection + frame * 32;
            QCOMPARE(image.mid(at, 16), QByteArray(16, '\0'));
            QCOMPARE(image.mid(at + 16, 16), QByteArray(16, '\xFF'));
        }
    }

    // Two version-2 rules sharing one OID: the pool holds the OID and the two community names.
    void twoRulePool()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml", snmpFile({rowXml({{"IP_Address", "10.0.0.1"},
                                                            {"Version", "2"},
                                                            {"Community_String", "public"},
                                                            {"OID", "1.3.6.1.2.1.1.1.0"}}),
                                                    rowXml({{"IP_Address", "10.0.0.2"},
                                                            {"Version", "2"},
                                                            {"Community_String", "priv5"},
                                                            {"OID", "1.3.6.1.2.1.1.1.0"}})}));
        const QByteArray image = encode(project);
        // Worked pool: a shared zero at 0x5C800, then the 17-character OID at 0x5C801, shared by
        // both records. Its 18 bytes with the terminator put "public" at 0x5C813, and that text's
        // 7 bytes put "priv5" at 0x5C81A, ending at 0x5C81F.
        QCOMPARE(u32At(image, 0 + 32), 0x5C801u);
        QCOMPARE(u32At(image, 36 + 32), 0x5C801u);
        QCOMPARE(u32At(image, 0 + 12), 0x5C813u);
        QCOMPARE(u32At(image, 36 + 12), 0x5C81Au);
        // For version 2 rules, fields 16 and 20 stay on the empty text.
        for (const int at : {16, 20, 36 + 16, 36 + 20})
            QCOMPARE(u32At(image, at), 0x5C800u);
        QCOMPARE(image.mid(0x4800, 0x20), QByteArray("\0"
                                                     "1.3.6.1.2.1.1.1.0\0public\0priv5\0",
                                                     0x20));
        QCOMPARE(image.at(0x481F), '\0'); // the last terminator, at device address 0x5C81F
        // Both rules are enabled, so the count is 2, and record 2 stays unused.
        QCOMPARE(u32At(image, Block + 364), 2u);
        QCOMPARE(u32At(image, 72 + 12), 0x5C800u); // an unused record points at the empty text
    }

    void sameProjectSameBytes()
    {
        ProjectFixture project;
        const QByteArray empty = encode(project);

        // The files cover Par_Gen, an SNMP rule and a received CAN frame, so every loader
        // contributes.
        project.write("ParGen.xml", parGenXml({{"SNMP_Manager_IP1", "10"}, {"SNMP_Name_of_Station", "plc"}}));
        project.write("SNMP_Manager.xml", snmpFile({rowXml({{"IP_Address", "1.2.3.4"}, {"OID", "1.3"}})}));
        project.write("CAN_Rec_Frames.xml", rulesXml("Receive_Frames", {rowXml({{"COBID", "5"}})}));
        const QByteArray first = encode(project);
        QVERIFY(first != empty);
        // A second compile of the same files gives identical bytes: the output depends only on the
        // file contents.
        QCOMPARE(encode(project), first);

        // After the files are removed, the image must equal the empty project's exactly, so
        // nothing is carried over from an earlier compile.
        for (const char* name : {"ParGen.xml", "SNMP_Manager.xml", "CAN_Rec_Frames.xml"})
            QVERIFY(QFile::remove(project.filePath(name)));
        QCOMPARE(encode(project), empty);
    }

    void checksumFollowsEachByte()
    {
        ProjectFixture a;
        ProjectFixture b;
        a.write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "ABC"}}));
        b.write("ParGen.xml", parGenXml({{"SNMP_Name_of_Station", "ABD"}}));
        const QByteArray imageA = encode(a);
        const QByteArray imageB = encode(b);
        // "ABD" is one more than "ABC" in a single byte, and the checksum grows by exactly 1.
        QCOMPARE(u32At(imageB, Block + 2044), u32At(imageA, Block + 2044) + 1);
        QList<int> differing;
        for (int i = 0; i < imageA.size(); ++i) {
            if (imageA.at(i) != imageB.at(i))
                differing.append(i);
        }
        // Only the third name byte (the name field starts at Block+440) and the checksum differ,
        // so no other field depends on the station name.
        QCOMPARE(differing, (QList<int>{Block + 442, Block + 2044}));
    }

    void commParams_data()
    {
        QTest::addColumn<QByteArray>("parGen");    // empty: no file
        QTest::addColumn<QByteArray>("addresses"); // block bytes 40..51
        QTest::addColumn<uint>("bitRate");
        QTest::addColumn<QByteArray>("station"); // 16 bytes

        const QByteArray noName("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        const QByteArray fallbackName("64 65 76 69 63 65 6E 61 6D 65 31 00 00 00 00 00"); // devicename1
        QTest::newRow("no file") << QByteArray() << QByteArray("C0 A8 02 CD FF FF FF 00 FF FF FF FF") << 125000u
                                 << noName;
        QTest::newRow("empty Par_Gen takes every fallback")
            << QByteArray("<Par_Gen/>") << QByteArray("C0 A8 00 0A FF FF FF 00 FF FF FF FF") << 1000000u
            << fallbackName;
        // Each octet falls back on its own: IP4 alone becomes 0A while the three given octets are
        // kept.
        QTest::newRow("only IP4 missing")
            << parGenXml({{"SNMP_Manager_IP1", "10"}, {"SNMP_Manager_IP2", "1"}, {"SNMP_Manager_IP3", "2"}})
            << QByteArray("0A 01 02 0A FF FF FF 00 FF FF FF FF") << 1000000u << fallbackName;
        // Switch "1" writes the four GAT octets. An empty station name gives 16 zero bytes, not
        // the fallback name.
        QTest::newRow("gateway on") << parGenXml({{"SNMP_Manager_GAT1", "10"},
                                                  {"SNMP_Manager_GAT2", "0"},
                                                  {"SNMP_Manager_GAT3", "0"},
                                                  {"SNMP_Manager_GAT4", "1"},
                                                  {"SNMP_Manager_EN_GAT", "1"},
                                                  {"SNMP_Name_of_Station", ""}})
                                    << QByteArray("C0 A8 00 0A FF FF FF 00 0A 00 00 01") << 1000000u << noName;
        // Switch "0" writes four FF bytes whatever the GAT values are. CAN_BAUDRATE 5 gives
        // 125000.
        QTest::newRow("gateway off") << parGenXml({{"SNMP_Manager_GAT1", "10"},
                                                   {"SNMP_Manager_EN_GAT", "0"},
                                                   {"CAN_BAUDRATE", "5"}})
                                     << QByteArray("C0 A8 00 0A FF FF FF 00 FF FF FF FF") << 125000u << fallbackName;
        // Only "0" turns the gateway off. "true" keeps it, and since no GAT values are given it
        // takes the fallback C0 A8 00 01. CAN_BAUDRATE 6 gives 250000.
        QTest::newRow("any other switch text keeps the gateway")
            << parGenXml({{"SNMP_Manager_EN_GAT", "true"}, {"CAN_BAUDRATE", "6"}})
            << QByteArray("C0 A8 00 0A FF FF FF 00 C0 A8 00 01") << 250000u << fallbackName;
        // 256 keeps its low byte 0x00, -1 becomes 0xFF, "$10" is read as hex 16 = 0x10, and "x" is
        // no integer so it takes the fallback 0x0A. "ABC" is padded with zeros.
        QTest::newRow("out-of-range bytes keep their low 8 bits, bit rate index 12")
            << parGenXml({{"SNMP_Manager_IP1", "256"},
                          {"SNMP_Manager_IP2", "-1"},
                          {"SNMP_Manager_IP3", "$10"},
                          {"SNMP_Manager_IP4", "x"},
                          {"CAN_BAUDRATE", "12"},
                          {"SNMP_Name_of_Station", "ABC"}})
            << QByteArray("00 FF 10 0A FF FF FF 00 FF FF FF FF") << 250000u
            << QByteArray("41 42 43 00 00 00 00 00 00 00 00 00 00 00 00 00");
        // An unreadable bit rate falls back like a missing one. The 20-character name is cut to
        // its first 16 bytes, with no terminator.
        QTest::newRow("bit rate not an integer")
            << parGenXml({{"CAN_BAUDRATE", "abc"}, {"SNMP_Name_of_Station", "0123456789ABCDEFGHIJ"}})
            << QByteArray("C0 A8 00 0A FF FF FF 00 FF FF FF FF") << 1000000u
            << QByteArray("30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46");
        // The declaration and comment before the root are skipped, and IP1 172 is written as AC.
        QTest::newRow("declaration before the root is still read")
            << QByteArray("<?xml version=\"1.0\"?><!-- edited -->") + parGenXml({{"SNMP_Manager_IP1", "172"}})
            << QByteArray("AC A8 00 0A FF FF FF 00 FF FF FF FF") << 1000000u << fallbackName;
    }
    void commParams()
    {
        QFETCH(QByteArray, parGen);
        QFETCH(QByteArray, addresses);
        QFETCH(uint, bitRate);
        QFETCH(QByteArray, station);
        ProjectFixture project;
        // An empty parGen stands for the "no file" row, so nothing is written.
        if (!parGen.isEmpty())
            project.write("ParGen.xml", parGen);
        const QByteArray image = encode(project);
        QCOMPARE(hexAt(image, Block + 40, 12), addresses);
        QCOMPARE(u32At(image, Block + 0), bitRate);
        QCOMPARE(hexAt(image, Block + 440, 16), station);
        // Block+200 keeps 0x68800 whatever Par_Gen holds.
        QCOMPARE(u32At(image, Block + 200), 0x68800u);
        QCOMPARE(image.mid(Block + 456, 16), QByteArray(16, '\0')); // nothing beyond the name field
    }
    // One rule row: its record's flags, mode and numbers.
    void snmpRecord_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("time");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("numberBytes");
        QTest::addColumn<int>("conversion");

        // The fallbacks the other rows are compared with: flags 0x10, mode 2, time 1000, position
        // 0, one byte and conversion 0.
        QTest::newRow("only address and OID")
            << rowXml({{"IP_Address", "192.168.1.125"}, {"OID", "1.3"}}) << 0x10u << 2 << 1000u << 0 << 1 << 0;
        // Version 1 with Get gives mode 0, and "Float * 10" gives conversion 2.
        QTest::newRow("dialog row, version 1") << rowXml({{"Enable", "Y"},
                                                          {"IP_Address", "10.0.0.1"},
                                                          {"Version", "1"},
                                                          {"Type", "Int"},
                                                          {"Mode", "Get"},
                                                          {"On_Change", "Y"},
                                                          {"On_Command", "Y"},
                                                          {"On_Timer", "Y"},
                                                          {"Time", "500"},
                                                          {"Position", "1999"},
                                                          {"Number_Bytes", "4"},
                                                          {"ConvertFrom", "Float * 10"},
                                                          {"Cancel", "Y"}})
                                               << 0x9Fu << 0 << 500u << 1999 << 4 << 2;
        // Keywords match without regard to case, and " float " is trimmed to give conversion 1.
        // Set gives mode 1.
        QTest::newRow("version 2, set, lower case keywords") << rowXml({{"IP_Address", "10.0.0.1"},
                                                                        {"Version", "2"},
                                                                        {"Mode", "set"},
                                                                        {"Type", "int"},
                                                                        {"ConvertFrom", " float "},
                                                                        {"On_Timer", "y"}})
                                                             << 0x2Cu << 1 << 1000u << 0 << 1 << 1;
        // "2c" is no integer, so the version falls back and the flags equal those of the first
        // row.
        QTest::newRow("2c is not an integer: version 1")
            << rowXml({{"IP_Address", "10.0.0.1"}, {"Version", "2c"}}) << 0x10u << 2 << 1000u << 0 << 1 << 0;
        // A trailing blank stops On_Timer, Mode and Type from matching, so everything equals the
        // first row, while Enable "y " still enables the rule (the count is 1).
        QTest::newRow("blank after Y or the mode is not taken") << rowXml({{"Enable", "y "},
                                                                           {"IP_Address", "10.0.0.1"},
                                                                           {"On_Timer", "Y "},
                                                                           {"Mode", "Get "},
                                                                           {"Type", "INT "}})
                                                                << 0x10u << 2 << 1000u << 0 << 1 << 0;
        // Trap gives the same mode 2 as no mode at all, and "Float * 100" gives conversion 3.
        QTest::newRow("trap") << rowXml({{"IP_Address", "10.0.0.1"}, {"Mode", "Trap"}, {"ConvertFrom", "Float * 100"}})
                              << 0x10u << 2 << 1000u << 0 << 1 << 3;
        // -1 becomes 0xFFFFFFFF, 70000 & 0xFFFF = 4464, and 300 & 0xFF = 44.
        QTest::newRow("numbers keep their low bits")
            << rowXml({{"IP_Address", "10.0.0.1"}, {"Time", "-1"}, {"Position", "70000"}, {"Number_Bytes", "300"}})
            << 0x10u << 2 << 0xFFFFFFFFu << (70000 & 0xFFFF) << 44 << 0;
        // "1 s", "x" and "" are no integers and give 1000, 0 and 1.
        QTest::newRow("numbers that are no integers fall back")
            << rowXml({{"IP_Address", "10.0.0.1"}, {"Time", "1 s"}, {"Position", "x"}, {"Number_Bytes", ""}}) << 0x10u
            << 2 << 1000u << 0 << 1 << 0;
        QTest::newRow("v3 auth nopriv md5") << rowXml({{"IP_Address", "10.0.0.1"},
                                                       {"Version", "3"},
                                                       {"Security_Level", "Auth NoPriv"},
                                                       {"Auth_Mode", "md5"},
                                                       {"Priv_Mode", "DES"}})
                                            << 0x5040u << 2 << 1000u << 0 << 1 << 0;
        // With NoAuth NoPriv the modes leave the flags at 0x40.
        QTest::newRow("v3 noauth nopriv ignores the modes") << rowXml({{"IP_Address", "10.0.0.1"},
                                                                       {"Version", "3"},
                                                                       {"Security_Level", "NoAuth NoPriv"},
                                                                       {"Auth_Mode", "MD5"},
                                                                       {"Priv_Mode", "DES"}})
                                                            << 0x40u << 2 << 1000u << 0 << 1 << 0;
        QTest::newRow("v3 auth priv without modes: SHA and AES")
            << rowXml({{"IP_Address", "10.0.0.1"}, {"Version", "3"}, {"Security_Level", "Auth Priv"}}) << 0x2B040u << 2
            << 1000u << 0 << 1 << 0;
        // Version 7 still takes the security fields, and " auth priv " matches after trimming and
        // regardless of case. Against the previous row, DES instead of AES removes 0x10000 from
        // 0x2B040.
        QTest::newRow("v3 auth priv, sha and des") << rowXml({{"IP_Address", "10.0.0.1"},
                                                              {"Version", "7"},
                                                              {"Security_Level", " auth priv "},
                                                              {"Auth_Mode", "SHA"},
                                                              {"Priv_Mode", "des"}})
                                                   << 0x1B040u << 2 << 1000u << 0 << 1 << 0;
    }
    void snmpRecord()
    {
        QFETCH(QByteArray, row);
        QFETCH(uint, flags);
        QFETCH(int, mode);
        QFETCH(uint, time);
        QFETCH(int, position);
        QFETCH(int, numberBytes);
        QFETCH(int, conversion);
        ProjectFixture project;
        project.write("SNMP_Manager.xml", snmpFile({row}));
        // A single row lands in record 0, so its fields are read at image offsets 0 to 35.
        const QByteArray image = encode(project);
        QCOMPARE(u32At(image, Block + 364), 1u);
        QCOMPARE(u32At(image, 8), flags);
        QCOMPARE(int(uchar(image.at(29))), mode);
        QCOMPARE(u32At(image, 0), time);
        QCOMPARE(int(u16At(image, 24)), position);
        QCOMPARE(int(uchar(image.at(30))), numberBytes);
        QCOMPARE(int(uchar(image.at(28))), conversion);
        // Bytes 26–27 and 31 of a record are zero for every row in the table.
        QCOMPARE(u16At(image, 26), 0);
        QCOMPARE(image.at(31), '\0');
    }

    void ruleAddressIsStoredLastOctetFirst()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml",
                      snmpFile({rowXml({{"IP_Address", "192.168.1.125"}}), rowXml({{"IP_Address", "1.2.3.4.5"}})}));
        const QByteArray image = encode(project);
        QCOMPARE(hexAt(image, 4, 4), QByteArray("7D 01 A8 C0"));
        // "1.2.3.4.5" comes out as the octets 1, 2, 3 and 0.
        QCOMPARE(hexAt(image, 36 + 4, 4), QByteArray("00 03 02 01"));     // a bad part reads as 0
        QCOMPARE(hexAt(image, Block + 40, 4), QByteArray("C0 A8 02 CD")); // the device's own: first octet first
    }

    void skippedRowsTakeNoEntry()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml",
                      snmpFile({rowXml({{"Enable", "N"}, {"IP_Address", "1.1.1.1"}, {"OID", "9.9"}}),
                                rowXml({{"Enable", ""}, {"IP_Address", "2.2.2.2"}}),
                                rowXml({{"Enable", " y "}, {"IP_Address", "3.3.3.3"}, {"OID", "1.3"}})}));
        const QByteArray image = encode(project);
        // "N" and an empty Enable skip a row (a missing Enable enables it), and " y " enables
        // after trimming, so only one rule counts.
        QCOMPARE(u32At(image, Block + 364), 1u);
        QCOMPARE(hexAt(image, 4, 4), QByteArray("03 03 03 03"));
        // The pool after the shared zero starts with the third row's OID: the skipped "9.9" was
        // never added.
        QCOMPARE(image.mid(0x4801, 4), QByteArray("1.3\0", 4)); // the skipped rows left no text
        // Record 1 stays unused, with a zero address.
        QCOMPARE(u32At(image, 36 + 4), 0u);
    }

    void poolSharesEqualTextsOnly()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml",
                      snmpFile({rowXml({{"IP_Address", "1.1.1.1"}, {"Community_String", "public"}, {"OID", "1.3"}}),
                                rowXml({{"IP_Address", "2.2.2.2"}, {"Community_String", "public"}, {"OID", "1.3"}}),
                                rowXml({{"IP_Address", "3.3.3.3"}, {"Community_String", "Public"}, {"OID", "1.3"}})}));
        const QByteArray image = encode(project);
        // Equal texts share one pool address.
        QCOMPARE(u32At(image, 12), u32At(image, 36 + 12));
        // "Public" differs in case, so it gets its own entry: 0x5C801 + 4 ("1.3" and terminator) +
        // 7 ("public" and terminator) = 0x5C80C.
        QCOMPARE(u32At(image, 72 + 12), 0x5C801u + 4 + 7);
        QCOMPARE(image.mid(0x4801, 18), QByteArray("1.3\0public\0Public\0", 18));
    }

    void missingOidAndCommunityGetTheirFallbacks()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml", snmpFile({rowXml({{"IP_Address", "1.1.1.1"}})}));
        const QByteArray image = encode(project);
        // The empty OID is a pool text of its own: its terminator, not the shared zero byte.
        QCOMPARE(u32At(image, 32), 0x5C801u);
        // Past the empty OID's terminator at 0x5C801, the fallback community "gendol" starts at
        // 0x5C802.
        QCOMPARE(u32At(image, 12), 0x5C802u);
        QCOMPARE(image.mid(0x4800, 9), QByteArray("\0\0gendol\0", 9));
    }

    void version3PoolsUserAndPassPhrasesNotTheCommunity()
    {
        ProjectFixture project;
        project.write("SNMP_Manager.xml",
                      snmpFile({rowXml({{"IP_Address", "1.1.1.1"},
                                        {"Version", "3"},
                                        {"Community_String", "unused"},
                                        {"OID", "1.3"},
                                        {"User", "ops"},
                                        {"Security_Level", "NoAuth NoPriv"}}),
                                rowXml({{"IP_Address", "2.2.2.2"}, {"Version", "3"}, {"OID", "1.4"}})}));
        const QByteArray image = encode(project);
        // The 44 pool bytes: 1.3 at 0x5C801 (4), ops at 0x5C805 (4), the two 13-byte fallback pass
        // phrases at 0x5C809 and 0x5C816, 1.4 at 0x5C823 (4), and the fallback user admin at
        // 0x5C827. The community "unused" is not in it.
        const QByteArray pool("1.3\0ops\0Kelmbrixoted\0Tanqulombide\0"
                              "1.4\0admin\0",
                              44);
        // The byte after the pool must be zero, so nothing else was added.
        QCOMPARE(image.mid(0x4801, pool.size() + 1), pool + '\0');
        QCOMPARE(u32At(image, 12), 0x5C805u);      // ops
        QCOMPARE(u32At(image, 16), 0x5C809u);      // Kelmbrixoted
        QCOMPARE(u32At(image, 20), 0x5C816u);      // Tanqulombide
        QCOMPARE(u32At(image, 36 + 12), 0x5C827u); // admin
        QCOMPARE(u32At(image, 36 + 16), 0x5C809u); // shared fallback pass phrase
    }

    void canFrames()
    {
        ProjectFixture project;
        project.write("CAN_Rec_Frames.xml",
                      rulesXml("Receive_Frames",
                               {rowXml({{"Enable", "Y"},
                                        {"COBID", "0x1FFFFFFF"},
                                        {"CAN_Type", "2.0B (29 bits)"},
                                        {"Dim", "3"},
                                        {"TimeOut", "250"},
                                        {"Byte1", "10"},
                                        {"Byte2", "None"},
                                        {"Byte3", "1999"},
                                        {"Byte4", "10"},
                                        {"Byte5", "10"},
                                        {"Byte6", "10"},
                                        {"Byte7", "10"},
                                        {"Byte8", "10"}}),
                                rowXml({{"Enable", "N"}, {"COBID", "1"}}), rowXml({{"Enable", "y"}, {"COBID", "2"}}),
                                rowXml({{"COBID", "2047"}, {"CAN_Type", "2.0A (11 bits)"}}),
                                rowXml({{"Enable", "Y"}, {"COBID", "abc"}, {"Dim", "x"}, {"TimeOut", "-"}})}));
        project.write("CAN_Send_Frames.xml",
                      rulesXml("Transmit_Frames", {rowXml({{"COBID", "$100"},
                                                           {"Dim", "2"},
                                                           {"OnChange", "Y"},
                                                           {"OnCMD", "N"},
                                                           {"OnTimer", "Y"},
                                                           {"Time", "100"},
                                                           {"Byte1", "5"},
                                                           {"Byte2", "1399"},
                                                           {"Byte3", "7"}}),
                                                   rowXml({{"COBID", "7"}, {"OnCMD", "Y"}, {"OnChange", "y"}})}));
        const QByteArray image = encode(project);
        // Three received frames (the rows with Enable "N" and "y" are skipped) and two sent ones.
        // The records take the received frames first.
        QCOMPARE(u32At(image, Block + 112), 5u);

        const auto record = [&](int entry) { return CanSection + 32 * entry; };
        // 0x1FFFFFFF with the 29-bit type is stored as 0x9FFFFFFF. The timeout 250 is FA at byte 8
        // and Dim 3 is at byte 14.
        QCOMPARE(hexAt(image, record(0), 16), QByteArray("FF FF FF 9F 00 00 00 00 FA 00 00 00 00 00 03 00"));
        // Each byte entry is a u16: 10 is 0A 00, None is FF FF, 1999 is CF 07. Only Dim entries
        // are written, and the rest stay FF.
        QCOMPARE(hexAt(image, record(0) + 16, 16), QByteArray("0A 00 FF FF CF 07 FF FF FF FF FF FF FF FF FF FF"));
        // 2047 with the 11-bit type is FF 07 without the top bit. A missing Dim gives 8.
        QCOMPARE(hexAt(image, record(1), 16), QByteArray("FF 07 00 00 00 00 00 00 00 00 00 00 00 00 08 00"));
        // No identifier or length that reads as a number: 0 and 8; an empty byte list stays "none".
        QCOMPARE(hexAt(image, record(2), 16), QByteArray("00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 00"));
        QCOMPARE(image.mid(record(2) + 16, 16), QByteArray(16, '\xFF'));
        // The first sent frame: "$100" is 0x100, the time 100 is 64 at byte 4, and Dim 2 is at
        // byte 14.
        QCOMPARE(hexAt(image, record(3), 16), QByteArray("00 01 00 00 64 00 00 00 00 00 00 00 00 07 02 00"));
        // Dim 2 keeps only Byte1 (5) and Byte2 (1399 = 77 05). Byte3 is dropped and reads FF FF.
        QCOMPARE(hexAt(image, record(3) + 16, 6), QByteArray("05 00 77 05 FF FF"));
        QCOMPARE(int(uchar(image.at(record(4) + 13))), 0x09);
        // Record 5 stays unused.
        QCOMPARE(image.mid(record(5), 16), QByteArray(16, '\0'));
        QCOMPARE(image.mid(record(5) + 16, 16), QByteArray(16, '\xFF'));
    }

    void stopsOnContentTheImageCannotHold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");

        // Row 3 has no Enable, so it is enabled, and it lacks an address. Disabled row 2 lacks one
        // too without error.
        QTest::newRow("enabled rule without IP address")
            << "SNMP_Manager.xml"
            << snmpFile({rowXml({{"IP_Address", "1.1.1.1"}}), rowXml({{"Enable", "N"}}), rowXml({{"OID", "1.3"}})})
            << "SNMP_Manager.xml, row 3: the rule is enabled but has no IP address";
        // An address of blanks counts as missing.
        QTest::newRow("blank IP address") << "SNMP_Manager.xml" << snmpFile({rowXml({{"IP_Address", "  "}})})
                                          << "SNMP_Manager.xml, row 1: the rule is enabled but has no IP address";
        QList<QByteArray> tooManyRules;
        for (int i = 0; i < 600; ++i)
            tooManyRules.append(rowXml({{"IP_Address", "1.1.1.1"}, {"OID", "1.3"}}));
        // The first 512 rules fit, and the error names the 513th row.
        QTest::newRow("600 rules") << "SNMP_Manager.xml" << snmpFile(tooManyRules)
                                   << "SNMP_Manager.xml, row 513: more than 512 enabled SNMP rules";
        QList<QByteArray> longTexts;
        // Each community text is 499 letters plus its index, which makes all 100 texts distinct so
        // none is shared.
        for (int i = 0; i < 100; ++i)
            longTexts.append(rowXml({{"IP_Address", "1.1.1.1"},
                                     {"OID", "1.3"},
                                     {"Community_String", QString(499, QChar(u'a' + i % 26)) + QString::number(i)}}));
        // Room after "1.3" is 47099 bytes. Rows 1–10 take 501 bytes each (5010) and later rows 502
        // each, so 83 more fit, leaving 423, and row 94 overflows.
        QTest::newRow("texts overflow the SNMP section")
            << "SNMP_Manager.xml" << snmpFile(longTexts) << "SNMP_Manager.xml, row 94: the texts of the SNMP rules";
        QList<QByteArray> tooManyFrames;
        for (int i = 0; i < 897; ++i)
            tooManyFrames.append(rowXml({{"COBID", "1"}}));
        // 896 frame records, so the 897th enabled row is refused.
        QTest::newRow("897 frames") << "CAN_Send_Frames.xml" << rulesXml("Transmit_Frames", tooManyFrames)
                                    << "CAN_Send_Frames.xml, row 897: more than 896 enabled CAN frames";
        // Unparsable XML fails with the file and line.
        QTest::newRow("not XML") << "CAN_Rec_Frames.xml" << QByteArray("<Receive_Frames><row>")
                                 << "CAN_Rec_Frames.xml: line 1";
    }
    void stopsOnContentTheImageCannotHold()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        ProjectFixture project;
        project.write(file, content);
        const Result<QByteArray> image = compileWithoutValidation(project.files());
        QVERIFY(!image.ok());
        // The error starts with the native project path, a separator and then the file name.
        const QString namedFileAndRow = QDir::toNativeSeparators(project.path()) + QDir::separator() + expected;
        QVERIFY2(image.error().startsWith(namedFileAndRow), qPrintable(image.error()));
    }

    void textsThatJustFitAreWritten()
    {
        // 47103 bytes of texts, terminators included, end exactly at the general block.
        ProjectFixture project;
        QList<QByteArray> rows;
        // Room after "1.3" starts at 47099 bytes. Texts of 999 characters take 1000 bytes each: 47
        // of them leave 99, and a final 98-character text with its terminator uses exactly that.
        int room = ImageLayout::TextRoom - 4; // "1.3" and its terminator
        for (int i = 0; room > 0; ++i) {
            const int length = std::min(room - 1, 999);
            rows.append(rowXml({{"IP_Address", "1.1.1.1"},
                                {"OID", "1.3"},
                                {"Community_String", QString(length - 3, QChar(u'a' + i % 26)) +
                                                         QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'))}}));
            room -= length + 1;
        }
        project.write("SNMP_Manager.xml", snmpFile(rows));
        const QByteArray image = encode(project);
        QCOMPARE(image.size(), 96256);
        // The last terminator lands on 0xFFFF, just before the general block, whose first bytes
        // are unchanged.
        QCOMPARE(image.at(0xFFFF), '\0');
        QVERIFY(image.at(0xFFFE) != '\0');
        QCOMPARE(hexAt(image, Block, 4), QByteArray("48 E8 01 00"));
    }

    // Compile_Image validates first: what `check` refuses never reaches the image, and the error
    // names the file, the row and the column.
    void compileRefusesWhatCheckRefuses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");

        const QByteArray rule = rowXml({{"IP_Address", "10.0.0.1"},
                                        {"Version", "2"},
                                        {"Community_String", "public"},
                                        {"OID", "1.3.6.1"},
                                        {"Position", "10"},
                                        {"Number_Bytes", "2"}});
        // The value fits an int, but check refuses anything above 1999, while the encoder would
        // only keep the low bits.
        QTest::newRow("position 2147483647")
            << "SNMP_Manager.xml"
            << snmpFile({rule, rowXml({{"IP_Address", "10.0.0.2"},
                                       {"OID", "1.3"},
                                       {"Number_Bytes", "1"},
                                       {"Position", "2147483647"}})})
            << "SNMP_Manager.xml: Error row 2!! Position must be between 0 and 1999 (column Position)";
        // A disabled row without an address between two rules is skipped by the encoder but
        // refused by check as a gap.
        QTest::newRow("a gap in the file")
            << "SNMP_Manager.xml" << snmpFile({rule, rowXml({{"Enable", "N"}}), rule})
            << "SNMP_Manager.xml: Error row 2!! The row is stored without the cell that makes it a rule (IP Address or "
               "CobID): fill it or delete the row (column IP_Address)";
        // "€" is above U+00FF, so it cannot be one byte per character.
        QTest::newRow("community beyond one byte per character")
            << "SNMP_Manager.xml"
            << snmpFile({rowXml({{"IP_Address", "10.0.0.1"},
                                 {"Community_String", "\u20ACpublic"},
                                 {"OID", "1.3"},
                                 {"Number_Bytes", "1"}})})
            << "SNMP_Manager.xml: Error row 1!! The character \u201C\u20AC\u201D cannot be stored by the device, "
               "which keeps one byte per character (up to U+00FF) (column Community_String)";
        // "-0x10" reads as -16, outside 0..2047.
        QTest::newRow("COB-ID -0x10")
            << "CAN_Rec_Frames.xml"
            << rulesXml("Receive_Frames", {rowXml({{"COBID", "-0x10"}, {"Dim", "1"}, {"TimeOut", "0"}})})
            << "CAN_Rec_Frames.xml: Error row 1!! CobID must be between 0 and 2047 (column COBID)";
        // The encoder falls back on "fast" as on any non-integer, while check refuses it.
        QTest::newRow("bit rate junk") << "ParGen.xml" << parGenXml({{"CAN_BAUDRATE", "fast"}})
                                       << "ParGen.xml: Error!! The file holds a value that cannot be read for "
                                          "CAN_BAUDRATE";
    }
    void compileRefusesWhatCheckRefuses()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        ProjectFixture project;
        project.write(file, content);
        const Result<QByteArray> image = compileImage(project.files(), TextTable());
        QVERIFY(!image.ok());
        // The whole message is compared: the native project path, a separator, the file, the row
        // and the column.
        QCOMPARE(image.error(), QDir::toNativeSeparators(project.path()) + QDir::separator() + expected);
        // The encoder alone would have put something into the image.
        QVERIFY(compileWithoutValidation(project.files()).ok());
    }

    // The image holds 512 rule records: 512 enabled rules fill it, a 513th is refused.
    void enabledRulesUpToTheRecords_data()
    {
        QTest::addColumn<int>("rules");
        QTest::newRow("512") << 512;
        QTest::newRow("513") << 513;
    }
    void enabledRulesUpToTheRecords()
    {
        QFETCH(int, rules);
        QList<QByteArray> rows;
        for (int i = 0; i < rules; ++i)
            rows.append(rowXml({{"IP_Address", QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256)},
                                {"OID", "1.3"},
                                {"Number_Bytes", "1"}}));
        ProjectFixture project;
        project.write("SNMP_Manager.xml", snmpFile(rows));
        const Result<QByteArray> image = compileImage(project.files(), TextTable());
        if (rules <= 512) {
            QVERIFY2(image.ok(), qPrintable(image.error()));
            QCOMPARE(u32At(image.value(), Block + 364), std::uint32_t(rules));
            QCOMPARE(u32At(image.value(), 511 * 36 + 4), 0x0A0001FFu); // 10.0.1.255, the last record
        } else {
            QVERIFY(image.error().endsWith(
                QStringLiteral("Error row 513!! The table and the device take at most 512 rows (column IP_Address)")));
        }
    }

    // Validation changes nothing in the image of a project the dialogs accept.
    void validProjectsCompileAsTheEncoderAlone()
    {
        ProjectFixture project;
        // "°" is U+00B0, one byte per character, so check accepts it, and "é" in User likewise.
        project.write("ParGen.xml",
                      parGenXml({{"SNMP_Manager_IP1", "10"}, {"SNMP_Name_of_Station", "Stazione n\u00B01"}}));
        project.write("SNMP_Manager.xml", snmpFile({rowXml({{"IP_Address", "10.0.0.1"},
                                                            {"Version", "3"},
                                                            {"OID", "1.3.6.1.2.1.1.5.0"},
                                                            {"Type", "String"},
                                                            {"Mode", "Set"},
                                                            {"Position", "1999"},
                                                            {"Number_Bytes", "255"},
                                                            {"User", "op\u00E9rateur"},
                                                            {"Security_Level", "Auth Priv"},
                                                            {"Auth_Mode", "MD5"},
                                                            {"Priv_Mode", "AES"}})}));
        project.write("CAN_Send_Frames.xml",
                      rulesXml("Transmit_Frames", {rowXml({{"COBID", "0x7FF"}, {"Dim", "1"}, {"Byte1", "1399"}})}));
        const Result<QByteArray> checked = compileImage(project.files(), TextTable());
        QVERIFY2(checked.ok(), qPrintable(checked.error()));
        // Validation must leave the bytes exactly as the encoder alone writes them.
        QCOMPARE(checked.value(), encode(project));
        QCOMPARE(checked.value().size(), 96256);
    }

    void bankFileIsWrittenOrTheFailureNamed()
    {
        ProjectFixture project;
        const QString bank = bankFilePath(project.path());
        // The bank file path is bin/bank.bin under the project, in native separators.
        QCOMPARE(bank, QDir::toNativeSeparators(project.filePath("bin/bank.bin")));
        const Result<QByteArray> image = compileAndWriteBankFile(project.files(), TextTable(), bank);
        QVERIFY(image.ok());
        QCOMPARE(testfiles::read(bank), image.value());

        // Only a whole image is written.
        QVERIFY(!writeBankFile(bank, image.value().left(100)).ok());
        // The refused write leaves the earlier bank file as it was.
        QCOMPARE(testfiles::read(bank), image.value());

        // Without the bin folder the write fails, and the message names the bank file.
        QVERIFY(QDir(project.filePath("bin")).removeRecursively());
        const Status failed = writeBankFile(bank, image.value());
        QVERIFY(!failed.ok());
        QVERIFY2(failed.error().contains(bank), qPrintable(failed.error()));
    }
};

QTEST_APPLESS_MAIN(TestCompiler)
#include "tst_compiler.moc"
