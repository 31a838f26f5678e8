/*
 * Builds and saves the updater's job file. jobFileContent describes the firmware image and the
 * configuration bank file as two Operation records and keeps only those the update option asks
 * for. It writes them with buildXml under the root element, every element in the order of the
 * UpdateJobFormat name lists, and writeJobFile saves the result. jobFilePath and
 * updaterProgramPath derive the job file's and the updater's paths from a folder.
 */
#include "deviceupdate/UpdateJob.h"

#include "common/FileSaving.h"
#include "common/Paths.h"
#include "common/XmlOutput.h"
#include "device/ImageLayout.h"
#include "device/UpdateJobFormat.h"
#include "project/ProjectFiles.h"

namespace kalidor {

namespace {

// One write operation of the job. The updater and the device rely on every value as it stands.
struct Operation {
    QString fileName;
    QString startAddress;
    const char* bankType;
    const char* writeCss;
    const char* addressCss;
};

// The image's load address as the job spells it.
QString loadAddressText(std::uint32_t address)
{
    // Upper-case hexadecimal with a 0x prefix and no padding, e.g. 48879 gives "0xBEEF".
    return QStringLiteral("0x") + QString::number(address, 16).toUpper();
}

// Writes `values` under the element names of `names`, one to one.
void writeElements(QXmlStreamWriter& xml, const QStringList& names, const QStringList& values)
{
    // Names and values pair by position; the assert checks that the lengths match in debug builds
    // only.
    Q_ASSERT(names.size() == values.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        writeTextElement(xml, names.at(i), values.at(i));
}

// Every element value is fixed except these: the file name, start address, bank type and the two
// css values come from `operation`, and readBack and goToAppAfter are written as "1" or "0".
void writeOperation(QXmlStreamWriter& xml, const Operation& operation, bool readBack, bool goToAppAfter)
{
    xml.writeStartElement(UpdateJobFormat::Operation);
    // In the order of UpdateJobFormat::OperationElements.
    writeElements(xml, UpdateJobFormat::OperationElements,
                  {QString(), QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("2008"),
                   QStringLiteral("2007"), QStringLiteral("0"), operation.fileName, operation.startAddress,
                   QStringLiteral("0"), QString::fromLatin1(operation.bankType),
                   readBack ? QStringLiteral("1") : QStringLiteral("0"), QString::fromLatin1(operation.writeCss),
                   QString::fromLatin1(operation.addressCss), QStringLiteral("0x0B"),
                   goToAppAfter ? QStringLiteral("1") : QStringLiteral("0")});
    xml.writeEndElement();
}

} // namespace

QString jobFilePath(const QString& programFolder)
{
    return joinPath(programFolder, UpdateJobFormat::FileName);
}

QString updaterProgramPath(const QString& programFolder)
{
#ifdef Q_OS_WIN
    return joinPath(programFolder, QStringLiteral("Ethernet_Update.exe"));
#else
    return joinPath(programFolder, QStringLiteral("Ethernet_Update"));
#endif
}

QByteArray jobFileContent(const UpdateJob& job)
{
    const Operation firmware{joinPath(job.masterFolder, FirmwareFileName), QStringLiteral("0x8000"), "1", "1",
                             "0x78100"};
    const Operation configuration{bankFilePath(job.projectFolder), loadAddressText(ImageLayout::DeviceAddress), "2",
                                  "0", "0x50100"};
    // Option 0 writes both images, Firmware (1) only the firmware, Configuration (2) only the bank
    // file; any other value writes both.
    const bool writesFirmware = job.updateOption != UpdateOption::Configuration;
    const bool writesConfiguration = job.updateOption != UpdateOption::Firmware;
    return buildXml([&](QXmlStreamWriter& xml) {
        using namespace UpdateJobFormat;
        xml.writeStartElement(Root);
        // The job's elements up to Protections, in the order of JobElements.
        writeElements(xml, JobElements.mid(0, 7),
                      {QStringLiteral("1000"), QStringLiteral("Velmor - TQ3804 Ethernet Update"), job.deviceAddress,
                       QStringLiteral("10000"), QStringLiteral("2008"), QStringLiteral("2007"),
                       QStringLiteral("0x78000")});
        // Protections and Operations, items 7 and 8 of JobElements, hold child elements, so they
        // are opened here instead of being written as text.
        xml.writeStartElement(JobElements.at(7)); // Protections
        writeTextElement(xml, QStringLiteral("Protection"), QStringLiteral("0x44A"));
        xml.writeEndElement();
        xml.writeStartElement(JobElements.at(8)); // Operations
        // The device returns to its application after the last operation only.
        if (writesFirmware)
            writeOperation(xml, firmware, job.readBack, !writesConfiguration);
        // Example: with both images the firmware operation gets goToAppAfter false and the
        // configuration operation true; with Firmware alone the firmware operation gets true.
        if (writesConfiguration)
            writeOperation(xml, configuration, job.readBack, true);
        xml.writeEndElement();
        // Closes Operations, then the root.
        xml.writeEndElement();
    });
}

Status writeJobFile(const QString& path, const UpdateJob& job)
{
    return saveReadableFile(path, jobFileContent(job));
}

} // namespace kalidor
