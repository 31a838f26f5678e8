// Projects written by the core's own writers, as the dialogs write them (every attribute present,
// the untouched ones empty), compiled, and the image bytes read at their documented offsets.
#include "can/CanFrameFiles.h"
#include "comm/CommParamsFile.h"
#include "compiler/ImageCompiler.h"
#include "snmp/SnmpRulesFile.h"

#include "ProjectFixture.h"

#include <QTest>

using namespace kalidor;

namespace {

// Image offsets, stated here on their own so that a wrong shared layout cannot hide.
constexpr int GeneralBlock = 0x10000;
// Start of the first CAN frame record in the image; the test expects it here whether the one frame
// was written to the send file or the receive file.
constexpr int CanSection = 0x10800;
// Device address of the shared zero byte that empty SNMP texts point at; textAt maps it to image
// offset 0x5C800 - 0x58000 = 0x4800.
constexpr std::uint32_t NoText = 0x5C800;
// One past NoText, so the first pooled string starts right after the shared zero byte, at image
// offset 0x4801.
constexpr std::uint32_t FirstText = 0x5C801;

// Little-endian integers of the image.
std::uint32_t u32At(const QByteArray& image, int offset)
{
    // Reads from the highest byte down, shifting left each time: the bytes 05 00 00 0A at
    // offset..offset+3 give 0x0A, 0x0A00, 0x0A0000 and then 0x0A000005.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(image.at(offset + i));
    return value;
}

std::uint16_t u16At(const QByteArray& image, int offset)
{
    // Appending two zero bytes after offset+2 makes the top half of the little-endian u32 zero, so
    // the cast keeps just the two bytes at offset (CF 07 gives 1999). The padding also lets the
    // last two bytes of the image be read without u32At running past the end.
    return std::uint16_t(u32At(image.left(offset + 2) + QByteArray(2, '\0'), offset));
}

// The zero-terminated text at a device address of the SNMP section.
QByteArray textAt(const QByteArray& image, std::uint32_t address)
{
    // Maps a device address back to an image offset, so the address must be at least 0x58000. The
    // text runs up to the first zero byte at or after that offset.
    const int at = int(address - 0x58000);
    return image.mid(at, image.indexOf('\0', at) - at);
}

// A row as a dialog writes it: every cell present, the ones not given empty.
RuleRow dialogRow(const RuleFileLayout& layout, std::initializer_list<std::pair<int, QString>> cells)
{
    RuleRow row = layout.emptyRow();
    // Columns not listed keep the empty text from emptyRow. A column given twice ends up with its
    // last text.
    for (const auto& [column, text] : cells)
        cell(row, column) = text;
    return row;
}

// The contents of the four project files that compileWritten writes, one field or list per file.
struct WrittenProject {
    CommParams params;
    QList<RuleRow> snmp;
    QList<RuleRow> receive;
    QList<RuleRow> send;
};

QByteArray compileWritten(const WrittenProject& content)
{
    // Each call builds its own fixture, so cases share no files. The image is returned by value
    // before the fixture goes out of scope.
    ProjectFixture project;
    const ProjectFiles files = project.files();
    // QVERIFY returns from the enclosing function on failure, and such a bare return cannot leave
    // a function that returns QByteArray. The lambda takes that return, and currentTestFailed
    // below turns it into an empty result.
    [&] {
        QVERIFY(writeCommParamsFile(files.parGen, content.params));
        QVERIFY(writeRuleFile(files.snmpManager, content.snmp, snmpRulesLayout()));
        QVERIFY(writeRuleFile(files.canReceive, content.receive, receiveFramesLayout()));
        QVERIFY(writeRuleFile(files.canSend, content.send, sendFramesLayout()));
    }();
    if (QTest::currentTestFailed())
        return {};
    // The encoder alone: some rows hold values the validation in front of it would refuse.
    const Result<QByteArray> compiled = compileWithoutValidation(files);
    // Reports the encoder's error message at this file and line, then returns an empty array,
    // which then fails the callers' size checks too.
    if (!compiled) {
        QTest::qFail(qPrintable(compiled.error()), __FILE__, __LINE__);
        return {};
    }
    return compiled.value();
}

} // namespace

// Each data function builds rows the way the dialogs write them. The matching test function writes
// them through compileWritten and compares fields read at fixed offsets, which are repeated in
// every test function rather than shared.
class TestRoundTrip : public QObject {
    Q_OBJECT

private slots:
    // Three cases: the CommParams defaults, typed values with the gateway on and an overlong name,
    // and the same values with the gateway off, no bit rate and no name.
    void communicationParameters_data()
    {
        QTest::addColumn<CommParams>("params");
        QTest::addColumn<QByteArray>("addressMaskGateway"); // bytes 40..51 of the general block
        QTest::addColumn<std::uint32_t>("bitRate");
        QTest::addColumn<QByteArray>("station");

        // A default-constructed CommParams stands for the dialog's untouched state. Its expected
        // bytes are whatever the defaults encode to.
        CommParams defaults;
        QTest::newRow("dialog defaults") << defaults << QByteArray::fromHex("C0A8000AFFFFFF00FFFFFFFF") << 1000000u
                                         << QByteArray("devicename1");
        CommParams typed;
        // The parts " 1" and "$2" are expected as bytes 01 and 02, so the writer and encoder must
        // accept a leading space and a $ hexadecimal prefix in an address part.
        typed.address = {QStringLiteral("10"), QStringLiteral(" 1"), QStringLiteral("$2"), QStringLiteral("3")};
        typed.mask = {QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("0")};
        typed.gateway = {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("254")};
        typed.gatewayEnabled = true;
        typed.stationName = QStringLiteral("pump-station-north-7");
        // In the expectation, index 5 encodes as a bit rate of 125000.
        typed.canBitRateIndex = 5;
        QTest::newRow("typed, gateway on, long name")
            << typed << QByteArray::fromHex("0A010203FFFF00000A0100FE") << 125000u << QByteArray("pump-station-nor");
        // Copied from typed, so only the three fields changed below differ from the previous case.
        // The address and mask bytes must therefore stay 0A010203 and FFFF0000.
        CommParams outOfList = typed;
        outOfList.gatewayEnabled = false;
        // An index outside the list is expected to encode as 250000, not as the default's 1000000.
        outOfList.canBitRateIndex = -1;
        // An empty name is expected as sixteen zero bytes, since leftJustified pads the empty
        // array up to 16.
        outOfList.stationName.clear();
        QTest::newRow("gateway off, no bit rate chosen")
            << outOfList << QByteArray::fromHex("0A010203FFFF0000FFFFFFFF") << 250000u << QByteArray();
    }
    void communicationParameters()
    {
        QFETCH(CommParams, params);
        QFETCH(QByteArray, addressMaskGateway);
        QFETCH(std::uint32_t, bitRate);
        QFETCH(QByteArray, station);

        // Only the general parameters are filled; the three rule files are written with no rows.
        const QByteArray image = compileWritten({params, {}, {}, {}});
        // The image has a fixed size of 96256 bytes (0x17800) in every case of this file, whatever
        // the content.
        QCOMPARE(image.size(), 96256);
        // Address, mask and gateway are stored as four bytes each, in the order they were typed,
        // not as little-endian words.
        QCOMPARE(image.mid(GeneralBlock + 40, 12).toHex(), addressMaskGateway.toHex());
        // Bit rate sits in the first word of the general block, little-endian.
        QCOMPARE(u32At(image, GeneralBlock + 0), bitRate);
        // The name field is 16 bytes wide. The 20-character name is cut to its first 16
        // characters, so a full-width name has no terminating zero.
        QCOMPARE(image.mid(GeneralBlock + 440, 16), station.leftJustified(16, '\0'));
    }

    // The expectations show how empty cells encode. An empty Time gives 1000, an empty Position
    // gives 0 and an empty Number_Bytes gives 1. Conversion is None 0, Float 1, Float * 10 2 and
    // Float * 100 3. Mode is Get 0, Set 1 and Trap 2.
    void snmpRules_data()
    {
        namespace S = SnmpColumn;
        const RuleFileLayout& layout = snmpRulesLayout();
        QTest::addColumn<RuleRow>("row");
        QTest::addColumn<std::uint32_t>("time");
        QTest::addColumn<std::uint32_t>("ip");
        QTest::addColumn<std::uint32_t>("flags");
        QTest::addColumn<QByteArray>("communityOrUser");
        QTest::addColumn<QByteArray>("authPass"); // empty: the rule points at the shared zero byte
        QTest::addColumn<QByteArray>("privPass");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("conversion");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("numberBytes");

        QTest::newRow("v1 get on timer") << dialogRow(layout, {{S::Enable, "Y"},
                                                               {S::IP_Address, "10.0.0.5"},
                                                               {S::Version, "1"},
                                                               {S::Community_String, "public"},
                                                               {S::OID, "1.3.6.1.2.1.1.5.0"},
                                                               {S::Type, "Int"},
                                                               {S::Mode, "Get"},
                                                               {S::On_Change, "N"},
                                                               {S::On_Command, "N"},
                                                               {S::On_Timer, "Y"},
                                                               {S::Time, "500"},
                                                               {S::Position, "12"},
                                                               {S::Number_Bytes, "2"},
                                                               {S::ConvertFrom, "Float * 10"},
                                                               {S::Cancel, "Y"}})
                                         << 500u << 0x0A000005u << (0x04u | 0x08u | 0x10u | 0x80u)
                                         << QByteArray("public") << QByteArray() << QByteArray() << 12 << 2 << 0 << 2;
        QTest::newRow("v2c set on change, empty cells")
            << dialogRow(layout, {{S::Enable, "Y"},
                                  {S::IP_Address, "192.168.1.20"},
                                  {S::Version, "2"},
                                  {S::Community_String, "Tarvel"},
                                  {S::OID, "1.3.6.1.4.1.9"},
                                  {S::Type, "String"},
                                  {S::Mode, "Set"},
                                  {S::On_Change, "Y"},
                                  {S::ConvertFrom, "None"}})
            << 1000u << 0xC0A80114u << (0x01u | 0x20u) << QByteArray("Tarvel") << QByteArray() << QByteArray() << 0 << 0
            << 1 << 1;
        // For version 3 the user name, not the community string, is expected in the community/user
        // field.
        QTest::newRow("v3 trap, auth priv SHA AES")
            << dialogRow(layout, {{S::Enable, "Y"},
                                  {S::IP_Address, "172.16.0.9"},
                                  {S::Version, "3"},
                                  {S::Community_String, "ignored for v3"},
                                  {S::OID, "1.3.6.1.6.3.1.1.5.1"},
                                  {S::Mode, "Trap"},
                                  {S::On_Command, "Y"},
                                  {S::Position, "1999"},
                                  {S::Number_Bytes, "4"},
                                  {S::ConvertFrom, "Float"},
                                  {S::User, "operator"},
                                  {S::Auth_Pass, "authsecret"},
                                  {S::Priv_Pass, "privsecret"},
                                  {S::Security_Level, "Auth Priv"},
                                  {S::Auth_Mode, "SHA"},
                                  {S::Priv_Mode, "AES"}})
            << 1000u << 0xAC100009u << (0x02u | 0x40u | 0x1000u | 0x2000u | 0x8000u | 0x20000u)
            << QByteArray("operator") << QByteArray("authsecret") << QByteArray("privsecret") << 1999 << 1 << 2 << 4;
        // This v3 row has no Priv_Pass. The test then expects the privacy pointer to read back as
        // empty text, not to equal NoText.
        QTest::newRow("v3 auth without priv MD5")
            << dialogRow(layout, {{S::Enable, "Y"},
                                  {S::IP_Address, "172.16.0.10"},
                                  {S::Version, "3"},
                                  {S::OID, "1.3.6.1"},
                                  {S::Mode, "Get"},
                                  {S::ConvertFrom, "Float * 100"},
                                  {S::User, "u"},
                                  {S::Auth_Pass, "a"},
                                  {S::Security_Level, "Auth NoPriv"},
                                  {S::Auth_Mode, "MD5"}})
            << 1000u << 0xAC10000Au << (0x40u | 0x1000u | 0x4000u) << QByteArray("u") << QByteArray("a") << QByteArray()
            << 0 << 3 << 0 << 1;
    }
    void snmpRules()
    {
        QFETCH(RuleRow, row);
        QFETCH(std::uint32_t, time);
        QFETCH(std::uint32_t, ip);
        QFETCH(std::uint32_t, flags);
        QFETCH(QByteArray, communityOrUser);
        QFETCH(QByteArray, authPass);
        QFETCH(QByteArray, privPass);
        QFETCH(int, position);
        QFETCH(int, conversion);
        QFETCH(int, mode);
        QFETCH(int, numberBytes);

        // A disabled rule before it takes no record.
        RuleRow disabled = row;
        // The disabled copy also gets a different IP, so a record wrongly emitted for it would not
        // match the expected ip.
        cell(disabled, SnmpColumn::Enable) = QStringLiteral("N");
        cell(disabled, SnmpColumn::IP_Address) = QStringLiteral("10.9.9.9");
        // Disabled row first, enabled row second. The record at image offset 0 must therefore
        // belong to the enabled row.
        const QByteArray image = compileWritten({CommParams{}, {disabled, row}, {}, {}});
        QCOMPARE(image.size(), 96256);
        // Number of SNMP records, kept in the general block.
        QCOMPARE(u32At(image, GeneralBlock + 364), 1u);

        // Record layout: time 0, IP 4, flags 8, then pointers for community/user 12, auth 16 and
        // priv 20. After them come position at 24 (16 bits), conversion 28, mode 29, byte count 30
        // and the OID pointer 32, with the next record at 36.
        QCOMPARE(u32At(image, 0), time);
        QCOMPARE(u32At(image, 4), ip);
        QCOMPARE(u32At(image, 8), flags);
        QCOMPARE(u32At(image, 32), FirstText); // the OID is pooled first
        QCOMPARE(textAt(image, u32At(image, 32)), cell(row, SnmpColumn::OID).toLatin1());
        QCOMPARE(textAt(image, u32At(image, 12)), communityOrUser);
        // For v1 and v2c rows an empty password must point exactly at the shared zero byte. For v3
        // rows only the text read back is checked.
        if (authPass.isEmpty() && cell(row, SnmpColumn::Version) != QLatin1String("3"))
            QCOMPARE(u32At(image, 16), NoText);
        else
            QCOMPARE(textAt(image, u32At(image, 16)), authPass);
        if (privPass.isEmpty() && cell(row, SnmpColumn::Version) != QLatin1String("3"))
            QCOMPARE(u32At(image, 20), NoText);
        else
            QCOMPARE(textAt(image, u32At(image, 20)), privPass);
        QCOMPARE(int(u16At(image, 24)), position);
        QCOMPARE(int(u8(image, 28)), conversion);
        QCOMPARE(int(u8(image, 29)), mode);
        QCOMPARE(int(u8(image, 30)), numberBytes);
        // Offset 36 + 8 is the flags word of the second record.
        QCOMPARE(u32At(image, 36 + 8), 0u); // the second record is unused
    }

    // The expectations show that a received frame keeps time 0 and carries only a timeout.
    // Positions past Dim read as 0xFFFF even when their cells are filled. An empty send Time gives
    // 0, unlike the SNMP rows' 1000.
    void canFrames_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<RuleRow>("row");
        QTest::addColumn<std::uint32_t>("cobId");
        QTest::addColumn<std::uint32_t>("time");
        QTest::addColumn<std::uint32_t>("timeOut");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("dim");
        QTest::addColumn<QList<int>>("positions"); // -1: none (0xFFFF)

        const RuleFileLayout& receive = receiveFramesLayout();
        const RuleFileLayout& send = sendFramesLayout();
        // Byte1 + 3 holds "7", but with Dim 3 its position is expected as 0xFFFF.
        QTest::newRow("received 11-bit, hexadecimal id")
            << false
            << dialogRow(receive, {{CanColumn::Enable, "Y"},
                                   {CanColumn::COBID, "$181"},
                                   {CanColumn::CAN_Type, CanType11Bit},
                                   {CanColumn::Dim, "3"},
                                   {ReceiveColumn::TimeOut, "250"},
                                   {ReceiveColumn::Byte1, "0"},
                                   {ReceiveColumn::Byte1 + 1, "None"},
                                   {ReceiveColumn::Byte1 + 2, "1999"},
                                   {ReceiveColumn::Byte1 + 3, "7"}})
            << 0x181u << 0u << 250u << 0 << 3 << QList<int>{0, -1, 1999, -1, -1, -1, -1, -1};
        // The 29-bit id 0x18FF50E5 is expected as 0x98FF50E5, which is the same value with bit 31
        // (0x80000000) set.
        QTest::newRow("sent 29-bit on timer and command")
            << true
            << dialogRow(send, {{CanColumn::Enable, "Y"},
                                {CanColumn::COBID, "0x18FF50E5"},
                                {CanColumn::CAN_Type, CanType29Bit},
                                {CanColumn::Dim, "8"},
                                {SendColumn::OnChange, "N"},
                                {SendColumn::OnCMD, "Y"},
                                {SendColumn::OnTimer, "Y"},
                                {SendColumn::Time, "100"},
                                {SendColumn::Byte1, "1399"},
                                {SendColumn::Byte1 + 7, "3"}})
            << 0x98FF50E5u << 100u << 0u << (0x01 | 0x04 | 0x08) << 8 << QList<int>{1399, -1, -1, -1, -1, -1, -1, 3};
        // Flag 0x01 appears in both sent rows and not in the received one. OnChange adds 0x02
        // here, while OnCMD and OnTimer add 0x04 and 0x08 above.
        QTest::newRow("sent on change, empty time")
            << true
            << dialogRow(send, {{CanColumn::Enable, "Y"},
                                {CanColumn::COBID, "2047"},
                                {CanColumn::CAN_Type, CanType11Bit},
                                {CanColumn::Dim, "1"},
                                {SendColumn::OnChange, "Y"},
                                {SendColumn::OnCMD, "N"},
                                {SendColumn::OnTimer, "N"},
                                {SendColumn::Byte1, "None"}})
            << 2047u << 0u << 0u << (0x01 | 0x02) << 1 << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1};
    }
    void canFrames()
    {
        QFETCH(bool, send);
        QFETCH(RuleRow, row);
        QFETCH(std::uint32_t, cobId);
        QFETCH(std::uint32_t, time);
        QFETCH(std::uint32_t, timeOut);
        QFETCH(int, flags);
        QFETCH(int, dim);
        QFETCH(QList<int>, positions);

        WrittenProject content;
        (send ? content.send : content.receive).append(row);
        const QByteArray image = compileWritten(content);
        QCOMPARE(image.size(), 96256);
        // Number of CAN frames in the general block, checked for a sent frame and for a received
        // frame alike.
        QCOMPARE(u32At(image, GeneralBlock + 112), 1u);
        // Frame layout: COB-ID 0, time 4, timeout 8, flags byte 13, Dim byte 14, then eight 16-bit
        // positions from 16.
        QCOMPARE(u32At(image, CanSection + 0), cobId);
        QCOMPARE(u32At(image, CanSection + 4), time);
        QCOMPARE(u32At(image, CanSection + 8), timeOut);
        QCOMPARE(int(u8(image, CanSection + 13)), flags);
        QCOMPARE(int(u8(image, CanSection + 14)), dim);
        for (int k = 0; k < 8; ++k) {
            // A -1 in the data row stands for 0xFFFF, the encoding of a position marked none.
            const int expected = positions.at(k) < 0 ? 0xFFFF : positions.at(k);
            QCOMPARE(int(u16At(image, CanSection + 16 + 2 * k)), expected);
        }
    }

private:
    static std::uint8_t u8(const QByteArray& image, int offset) { return std::uint8_t(image.at(offset)); }
};

// The tests need no QApplication, so the appless main creates none.
QTEST_APPLESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
