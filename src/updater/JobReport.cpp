/*
 * Checks a job file before the updater reports on it. It parses the XML, then requires the root
 * name and every job element, a dotted IPv4 device address and at least one operation, and then
 * checks each operation's file. checkJobFile builds the report text line by line.
 * checkOperationFile appends one line per operation and clears the shared ok flag on any refusal,
 * so one bad operation fails the whole report while every operation is still listed. Configuration
 * images are read and decoded to test their size, checksum and section layout; firmware files are
 * only checked for presence.
 */
#include "updater/JobReport.h"

#include "common/FileReading.h"
#include "common/XmlElement.h"
#include "device/ImageDecoder.h"
#include "device/ImageLayout.h"
#include "device/Ipv4Text.h"
#include "device/UpdateJobFormat.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

using UpdateJobFormat::JobElements;
using UpdateJobFormat::OperationElements;

// An absent child, or one whose plainText has no value, yields an empty string, so callers can
// compare or print the result without further checks.
QString textOf(const XmlElement& parent, const QString& name)
{
    const XmlElement* element = parent.child(name);
    return element ? element->plainText().value_or(QString()) : QString();
}

// The elements of `names` that `element` lacks.
QStringList missing(const XmlElement& element, const QStringList& names)
{
    // Keeps the order of `names`, so the report lists the absent elements in the order they are
    // declared.
    QStringList absent;
    for (const QString& name : names) {
        if (!element.child(name))
            absent.append(name);
    }
    return absent;
}

// Checks one operation's file; the configuration image (bank type 2) must be a whole image.
QString checkOperationFile(const XmlElement& operation, bool& ok)
{
    // checkJobFile calls this only after every operation element has been found present, so these
    // texts come from real elements.
    const QString file = textOf(operation, UpdateJobFormat::OperationFile);
    const QString start = textOf(operation, UpdateJobFormat::OperationStart);
    // Any bank type other than "2" is treated as firmware.
    const bool configuration = textOf(operation, UpdateJobFormat::OperationBankType) == QLatin1String("2");
    const QString what = configuration ? QStringLiteral("configuration image") : QStringLiteral("firmware image");
    // Clears the caller's flag and returns the refusal line, such as "  configuration image
    // <path>: missing".
    const auto refused = [&](const QString& why) {
        ok = false;
        return QStringLiteral("  %1 %2: %3\n").arg(what, QDir::toNativeSeparators(file), why);
    };
    const QFileInfo info(file);
    // A directory and an absent path both count as missing.
    if (!info.isFile())
        return refused(QStringLiteral("missing"));
    QString detail = QStringLiteral("%1 bytes").arg(info.size());
    if (configuration) {
        // The size test comes before the read, so a file of any other length is never opened.
        if (info.size() != ImageLayout::Length)
            return refused(
                QStringLiteral("%1 bytes, a configuration image has %2").arg(info.size()).arg(ImageLayout::Length));
        const Result<QByteArray> bytes = readRegularFile(file, ImageLayout::Length);
        if (!bytes)
            return refused(bytes.error());
        const Result<DecodedImage> decoded = decodeImage(bytes.value());
        // The || stops before value() is used when decoding fails, so a failed decode gives the
        // same refusal as a checksum that does not hold.
        if (!decoded || decoded.value().general.storedChecksum != decoded.value().general.computedChecksum)
            return refused(QStringLiteral("the general block's checksum does not hold"));
        // Every image Kalidor writes names its sections where the device has them; an image of
        // zeros (whose checksum of zero holds) or of another layout does not.
        const DecodedImage::General& general = decoded.value().general;
        // The addresses must match exactly, while the rule and frame counts may take any value up
        // to their section's record count.
        if (general.snmpSectionAddress != ImageLayout::DeviceAddress ||
            general.canSectionAddress != ImageLayout::CanSectionAddress ||
            general.snmpRuleCount > std::uint32_t(ImageLayout::SnmpRecordCount) ||
            general.canFrameCount > std::uint32_t(ImageLayout::CanRecordCount))
            return refused(QStringLiteral("the general block is not one of a configuration image (section addresses "
                                          "0x%1 and 0x%2, %3 rules, %4 frames)")
                               .arg(general.snmpSectionAddress, 0, 16)
                               .arg(general.canSectionAddress, 0, 16)
                               .arg(general.snmpRuleCount)
                               .arg(general.canFrameCount));
        // The stored checksum as eight zero-padded hex digits, for example 0x0000abcd.
        detail += QStringLiteral(", checksum 0x%1").arg(general.storedChecksum, 8, 16, QChar(u'0'));
    }
    // The file last, so that a box shows the path whole on a line of its own.
    return QStringLiteral("  write %1 (%2) at %3%4: %5\n")
        .arg(what, detail, start,
             textOf(operation, UpdateJobFormat::OperationReadBack) == QLatin1String("1") ? QStringLiteral(", read back")
                                                                                         : QString(),
             QDir::toNativeSeparators(file));
}

} // namespace

JobReport checkJobFile(const QString& path)
{
    JobReport report;
    // A parse failure ends the check at once, with ok still false and the error as the only line.
    const Result<XmlElement> job = readXmlFile(path);
    if (!job) {
        report.text = job.error() + u'\n';
        return report;
    }
    const XmlElement& root = job.value();
    // A wrong root and any missing elements are reported together on one line.
    if (const QStringList absent = missing(root, JobElements);
        root.name != UpdateJobFormat::Root || !absent.isEmpty()) {
        report.text = QStringLiteral("%1: not a complete job (root %2, missing: %3)\n")
                          .arg(QDir::toNativeSeparators(path), root.name, absent.join(QStringLiteral(", ")));
        return report;
    }
    const QString device = textOf(root, UpdateJobFormat::DeviceAddress);
    // The address is checked before any operation is looked at: a bad address leaves ok false, and
    // no transfer is listed.
    if (!isDottedIpv4(device)) {
        report.text = QStringLiteral("%1: the device address \"%2\" is no dotted IPv4 address (such as 192.168.0.10)\n")
                          .arg(QDir::toNativeSeparators(path), device);
        return report;
    }
    // From here ok can only go from true to false, through the operation checks below.
    report.ok = true;
    report.text = QStringLiteral("Job %1\nDevice %2, application port %3, boot ports %4 and %5\n")
                      .arg(QDir::toNativeSeparators(path), device, textOf(root, UpdateJobFormat::ApplicationPort),
                           textOf(root, UpdateJobFormat::BootPort), textOf(root, UpdateJobFormat::BootPortSec));
    const XmlElement& operations = *root.child(UpdateJobFormat::Operations);
    // An empty Operations element fails the job, but the device line above stays in the report.
    if (operations.children.empty()) {
        report.ok = false;
        report.text += QStringLiteral("  no operation\n");
    }
    for (const XmlElement& operation : operations.children) {
        // An operation that lacks elements is reported and skipped, and the remaining operations
        // are still checked.
        if (const QStringList absent = missing(operation, OperationElements); !absent.isEmpty()) {
            report.ok = false;
            report.text += QStringLiteral("  an operation lacks %1\n").arg(absent.join(QStringLiteral(", ")));
            continue;
        }
        // report.ok is passed by reference, so a refused file clears it.
        report.text += checkOperationFile(operation, report.ok);
    }
    return report;
}

} // namespace kalidor
