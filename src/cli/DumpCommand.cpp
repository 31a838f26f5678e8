/*
 * Reads one device image file, decodes it and prints its general block, checksum, SNMP rules and
 * CAN frames, either as text or as a JSON document. runDump reads at most one image's length,
 * passes the bytes to decodeImage, then hands the decoded image to asText or asJson. Both printers
 * walk the rules and frames in stored order and share the small formatting helpers. Each printer
 * makes its own TextsShown, so a long SNMP text is printed once per output and named by its
 * address afterwards.
 */
#include "cli/Commands.h"

#include "common/FileReading.h"
#include "compiler/ConfigRecord.h"
#include "device/DeviceDefaults.h"
#include "device/ImageDecoder.h"
#include "device/ImageLayout.h"
#include "device/Ipv4Text.h"
#include "snmp/SnmpRulesFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace kalidor {

namespace {

// Upper-case hex padded on the left to `digits`, e.g. hex(255) gives "0x000000FF"; rightJustified
// does not cut, so a wider value keeps all its digits, and eight digits already fit any 32-bit
// value.
QString hex(std::uint32_t value, int digits = 8)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

QString ruleAddress(std::uint32_t ip)
{
    return dottedIpv4(ipv4Octets(ip));
}

QString modeName(std::uint8_t mode)
{
    // The byte is cast to SnmpMode; Get and Set are named, and every other byte value, known or
    // not, prints as "other (trap)".
    switch (SnmpMode(mode)) {
    case SnmpMode::Get:
        return QStringLiteral("get");
    case SnmpMode::Set:
        return QStringLiteral("set");
    default:
        return QStringLiteral("other (trap)");
    }
}

// The conversion's item in the rules table, whose position is the code.
QString conversionName(std::uint8_t conversion)
{
    // The item list of the rules table's ConvertFrom column (taken at index ConvertFrom - 1) is
    // read in lower case; a code past the end of that list prints as its bare number instead of
    // failing.
    const QStringList& names = snmpRulesLayout().columns.at(SnmpColumn::ConvertFrom - 1).items;
    return conversion < names.size() ? names.at(conversion).toLower() : QString::number(conversion);
}

// A long text of the SNMP section is shown in full once, at its first use; later uses name its
// address. Rules sharing one long text would otherwise repeat it up to 2048 times; short texts
// (community names, most OIDs) stay inline, as they cost no more than the address.
class TextsShown {
public:
    // Texts of up to 64 characters are always shown inline; only longer ones are tracked by
    // address.
    static constexpr int InlineLength = 64;
    bool firstTime(const DecodedImage::Text& text)
    {
        // The caller must pass a text whose pointer is set. std::exchange stores true and returns
        // the old flag, which a fresh QHash entry starts as false: the first call for an address
        // gives true, every later call false. Two long texts at different addresses are each shown
        // once, even when equal.
        return text.text->size() <= InlineLength || !std::exchange(m_shown[text.address], true);
    }

private:
    QHash<std::uint32_t, bool> m_shown;
};

QString quoted(const DecodedImage::Text& text, TextsShown& shown)
{
    // An address that decoded to no text is checked before firstTime, which dereferences the
    // pointer.
    if (!text.text)
        return QStringLiteral("<invalid address %1>").arg(hex(text.address));
    // The text goes out between quotes without escaping; control characters in it are made visible
    // by runCli when the output is printed.
    if (!shown.firstTime(text))
        return QStringLiteral("<text at %1, shown above>").arg(hex(text.address));
    return QLatin1Char('"') + *text.text + QLatin1Char('"');
}

QString positionText(std::uint16_t position)
{
    return position == NoPosition ? QStringLiteral("-") : QString::number(position);
}

QString cobIdText(std::uint32_t cobId)
{
    // The CanExtendedId bit only selects the label; it is masked off the number shown, so an
    // extended ID prints its remaining bits followed by "(29-bit)".
    const bool extended = cobId & CanExtendedId;
    return QStringLiteral("%1 (%2)").arg(hex(cobId & ~CanExtendedId),
                                         extended ? QStringLiteral("29-bit") : QStringLiteral("11-bit"));
}

QString asText(const DecodedImage& image)
{
    const DecodedImage::General& g = image.general;
    QString out;
    out += QStringLiteral("General block\n");
    out += QStringLiteral("  CAN bit rate:    %1 bit/s\n").arg(g.canBitRate);
    out += QStringLiteral("  IP address:      %1\n").arg(dottedIpv4(g.address));
    out += QStringLiteral("  Subnet mask:     %1\n").arg(dottedIpv4(g.mask));
    // The NoGateway value is spelled "none" here, while the JSON form prints it as a dotted
    // address.
    const bool noGateway = g.gateway == DeviceDefaults::NoGateway;
    out += QStringLiteral("  Gateway:         %1\n").arg(noGateway ? QStringLiteral("none") : dottedIpv4(g.gateway));
    out += QStringLiteral("  Station name:    \"%1\"\n").arg(g.stationName);
    out += QStringLiteral("  SNMP rules:      %1, section at %2\n").arg(g.snmpRuleCount).arg(hex(g.snmpSectionAddress));
    out += QStringLiteral("  CAN frames:      %1, section at %2\n").arg(g.canFrameCount).arg(hex(g.canSectionAddress));
    // A mismatch is only reported in the text; runDump's exit code depends on reading and decoding
    // alone.
    out += QStringLiteral("  Checksum:        stored %1, computed %2 (%3)\n")
               .arg(hex(g.storedChecksum), hex(g.computedChecksum),
                    g.storedChecksum == g.computedChecksum ? QStringLiteral("ok") : QStringLiteral("MISMATCH"));

    // One TextsShown for all rules, so a long text shared by many rules is printed at its first
    // use in the order rule by rule, then OID, community or user, auth pass, priv pass.
    TextsShown shown;
    for (const DecodedImage::SnmpRule& rule : image.snmpRules) {
        out += QStringLiteral("SNMP rule %1\n").arg(rule.number);
        out += QStringLiteral("  agent %1, %2, flags %3 [%4]\n")
                   .arg(ruleAddress(rule.ipAddress), modeName(rule.mode), hex(rule.flags),
                        snmpFlagNames(rule.flags).join(QStringLiteral(", ")));
        out += QStringLiteral("  OID %1, community/user %2, auth pass %3, priv pass %4\n")
                   .arg(quoted(rule.oid, shown), quoted(rule.communityOrUser, shown), quoted(rule.authPass, shown),
                        quoted(rule.privPass, shown));
        // The position here is the raw number; only the CAN frame positions go through
        // positionText.
        out += QStringLiteral("  time %1 ms, position %2, %3 bytes, conversion %4\n")
                   .arg(rule.time)
                   .arg(rule.position)
                   .arg(rule.numberBytes)
                   .arg(conversionName(rule.conversion));
    }
    for (const DecodedImage::CanFrame& frame : image.canFrames) {
        QStringList positions;
        for (const std::uint16_t position : frame.positions)
            positions.append(positionText(position));
        // Only frames with the CanFlag::Send bit list their flag names; any other frame prints
        // just "receive".
        out += QStringLiteral("CAN frame %1: %2, COB-ID %3, %4 bytes, time %5 ms, time-out %6 ms, positions %7\n")
                   .arg(frame.number)
                   .arg(frame.flags & CanFlag::Send
                            ? QStringLiteral("send [") + canFlagNames(frame.flags).join(QStringLiteral(", ")) + u']'
                            : QStringLiteral("receive"))
                   .arg(cobIdText(frame.cobId))
                   .arg(frame.dim)
                   .arg(frame.time)
                   .arg(frame.timeOut)
                   .arg(positions.join(u' '));
    }
    return out;
}

// {"address", "text"} at a text's first use; later uses carry {"address", "repeated": true}.
QJsonValue jsonText(const DecodedImage::Text& text, TextsShown& shown)
{
    // The address is always present; "text" is null for an invalid address, and such a text is
    // never recorded in `shown` or marked repeated.
    QJsonObject object{{QStringLiteral("address"), qint64(text.address)}};
    if (text.text && !shown.firstTime(text))
        object.insert(QStringLiteral("repeated"), true);
    else
        object.insert(QStringLiteral("text"), text.text ? QJsonValue(*text.text) : QJsonValue(QJsonValue::Null));
    return object;
}

QString asJson(const DecodedImage& image)
{
    const DecodedImage::General& g = image.general;
    // 32-bit counts and addresses go in as qint64 so values above 2147483647 stay exact and
    // positive in the JSON.
    const QJsonObject general{
        {QStringLiteral("canBitRate"), qint64(g.canBitRate)},
        {QStringLiteral("ipAddress"), dottedIpv4(g.address)},
        {QStringLiteral("subnetMask"), dottedIpv4(g.mask)},
        {QStringLiteral("gateway"), dottedIpv4(g.gateway)},
        {QStringLiteral("stationName"), g.stationName},
        {QStringLiteral("snmpRuleCount"), qint64(g.snmpRuleCount)},
        {QStringLiteral("snmpSectionAddress"), qint64(g.snmpSectionAddress)},
        {QStringLiteral("canFrameCount"), qint64(g.canFrameCount)},
        {QStringLiteral("canSectionAddress"), qint64(g.canSectionAddress)},
    };
    // Both checksums are given as numbers alongside the comparison, so a reader can see by how
    // much they differ.
    const QJsonObject checksum{{QStringLiteral("stored"), qint64(g.storedChecksum)},
                               {QStringLiteral("computed"), qint64(g.computedChecksum)},
                               {QStringLiteral("ok"), g.storedChecksum == g.computedChecksum}};
    QJsonArray rules;
    TextsShown shown;
    for (const DecodedImage::SnmpRule& rule : image.snmpRules) {
        rules.append(QJsonObject{
            {QStringLiteral("number"), rule.number},
            {QStringLiteral("ipAddress"), ruleAddress(rule.ipAddress)},
            {QStringLiteral("flags"), qint64(rule.flags)},
            {QStringLiteral("flagNames"), QJsonArray::fromStringList(snmpFlagNames(rule.flags))},
            {QStringLiteral("mode"), rule.mode},
            {QStringLiteral("time"), qint64(rule.time)},
            {QStringLiteral("position"), rule.position},
            {QStringLiteral("numberBytes"), rule.numberBytes},
            {QStringLiteral("conversion"), rule.conversion},
            {QStringLiteral("oid"), jsonText(rule.oid, shown)},
            {QStringLiteral("communityOrUser"), jsonText(rule.communityOrUser, shown)},
            {QStringLiteral("authPass"), jsonText(rule.authPass, shown)},
            {QStringLiteral("privPass"), jsonText(rule.privPass, shown)},
        });
    }
    QJsonArray frames;
    for (const DecodedImage::CanFrame& frame : image.canFrames) {
        QJsonArray positions;
        for (const std::uint16_t position : frame.positions)
            positions.append(position == NoPosition ? QJsonValue(QJsonValue::Null) : QJsonValue(position));
        frames.append(QJsonObject{
            {QStringLiteral("number"), frame.number},
            {QStringLiteral("cobId"), qint64(frame.cobId)},
            {QStringLiteral("flags"), frame.flags},
            {QStringLiteral("flagNames"), QJsonArray::fromStringList(canFlagNames(frame.flags))},
            {QStringLiteral("dim"), frame.dim},
            {QStringLiteral("time"), qint64(frame.time)},
            {QStringLiteral("timeOut"), qint64(frame.timeOut)},
            {QStringLiteral("positions"), positions},
        });
    }
    const QJsonObject root{{QStringLiteral("general"), general},
                           {QStringLiteral("checksum"), checksum},
                           {QStringLiteral("snmpRules"), rules},
                           {QStringLiteral("canFrames"), frames}};
    return jsonOutput(root);
}

} // namespace

CliOutcome runDump(const QStringList& arguments)
{
    const OperandArguments read =
        readOperandAndJson(QStringLiteral("dump"), arguments, QStringLiteral("an image file"));
    if (read.usage)
        return *read.usage;
    const QString& path = read.operand;

    // Never more than an image: a device, a FIFO or a huge file is refused before it is read.
    const Result<QByteArray> bytes = readRegularFile(path, ImageLayout::Length);
    if (!bytes)
        return commandError(bytes.error());
    // A decode failure names the file before the decoder's message, unlike commandError, which
    // prints the message alone.
    const Result<DecodedImage> decoded = decodeImage(bytes.value());
    if (!decoded) {
        return {CliExit::Error, QString(),
                QStringLiteral("kalidor-cli: %1: %2\n").arg(QDir::toNativeSeparators(path), decoded.error())};
    }
    // Success prints only to standard output; standard error stays empty.
    return {CliExit::Ok, read.json ? asJson(decoded.value()) : asText(decoded.value()), QString()};
}

} // namespace kalidor
