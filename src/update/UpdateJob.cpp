/*
 * Builds and saves the XML job file that an external updater program reads to write firmware and
 * configuration into the device. jobFileContent fills two fixed operation records, one for the
 * firmware file in the master folder and one for the project's bank file. It writes the records
 * that the update option asks for through writeOperation, inside a root element of fixed
 * connection settings. jobFilePath and updaterProgramPath place the job and the updater in the
 * same program folder, and writeJobFile saves the built bytes to a given path.
 */
#include "update/UpdateJob.h"

#include "common/FileSaving.h"
#include "common/Paths.h"
#include "common/XmlOutput.h"
#include "project/ProjectFiles.h"

namespace kalidor {

namespace {

// One write operation of the job. The updater and the device rely on every value as it stands.
struct Operation {
    // The file name is written as given; the other members are fixed literals that writeOperation
    // turns into element texts through Latin-1.
    QString fileName;
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
    const char* addressCss;
};

// Writes one Operation element in which only the file name, start address, bank type, the two CSS
// values and the two flags vary; every other element gets a constant text. readBack sets
// Ope_Read_Back and goToAppAfter sets Ope_GoToApp_After, each as "1" or "0".
void writeOperation(QXmlStreamWriter& xml, const Operation& operation, bool readBack, bool goToAppAfter)
{
    // Converts the Latin-1 element name, so that each line below names one element and its text.
    const auto text = [&](const char* name, const QString& value) {
        writeTextElement(xml, QString::fromLatin1(name), value);
    };
    xml.writeStartElement(QStringLiteral("Operation"));
    text("Ope_Protection_Enabled", QString());
    text("Ope_GoToBoot_Before", QStringLiteral("0"));
    text("Ope_GoToApp_Before", QStringLiteral("0"));
    text("Ope_IP_Address", QString());
    text("Ope_Port", QStringLiteral("2008"));
    text("Ope_Port_Sec", QStringLiteral("2007"));
    text("Ope_Erase_Memory", QStringLiteral("0"));
    text("Ope_FileName", operation.fileName);
    text("Ope_Start_Address", QString::fromLatin1(operation.startAddress));
    text("Ope_Memory_Type", QStringLiteral("0"));
    text("Ope_Bank_Type", QString::fromLatin1(operation.bankType));
    text("Ope_Read_Back", readBack ? QStringLiteral("1") : QStringLiteral("0"));
    text("Ope_Write_CSS", QString::fromLatin1(operation.writeCss));
    text("Ope_Address_CSS", QString::fromLatin1(operation.addressCss));
    text("Ope_Command_CSS", QStringLiteral("0x0B"));
    text("Ope_GoToApp_After", goToAppAfter ? QStringLiteral("1") : QStringLiteral("0"));
    // Closes Operation only; the caller's Operations element stays open.
    xml.writeEndElement();
}

} // namespace

// The job file lies directly in the given folder, under a fixed name.
QString jobFilePath(const QString& programFolder)
{
    return joinPath(programFolder, QStringLiteral("Ethernet_Update.xml"));
}

// On Windows the executable carries the .exe suffix; elsewhere it has none.
QString updaterProgramPath(const QString& programFolder)
{
#ifdef Q_OS_WIN
    return joinPath(programFolder, QStringLiteral("Ethernet_Update.exe"));
#else
    return joinPath(programFolder, QStringLiteral("Ethernet_Update"));
#endif
}

// Both records are built whatever the option, and the two flags then choose among them.
// Configuration writes only the configuration image, Firmware writes only the firmware, and any
// other option writes both, firmware first.
QByteArray jobFileContent(const UpdateJob& job)
{
    const Operation firmware{joinPath(job.masterFolder, FirmwareFileName), "0x8000", "1", "1", "0x78100"};
    const Operation configuration{bankFilePath(job.projectFolder), "0x58000", "2", "0", "0x50100"};
    const bool writesFirmware = job.updateOption != UpdateOption::Configuration;
    const bool writesConfiguration = job.updateOption != UpdateOption::Firmware;
    return buildXml([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("Ethernet_Update"));
        writeTextElement(xml, QStringLiteral("Version"), QStringLiteral("1000"));
        writeTextElement(xml, QStringLiteral("Title"), QStringLiteral("Velmor - TQ3804 Ethernet Update"));
        // The device address is written as given; checkJobFile in the updater refuses one that is
        // not a dotted IPv4 address.
        writeTextElement(xml, QStringLiteral("IP_Address_Dev"), job.deviceAddress);
        writeTextElement(xml, QStringLiteral("Application_Port"), QStringLiteral("10000"));
        writeTextElement(xml, QStringLiteral("Boot_Port"), QStringLiteral("2008"));
        writeTextElement(xml, QStringLiteral("Boot_Port_Sec"), QStringLiteral("2007"));
        writeTextElement(xml, QStringLiteral("Address_Protection"), QStringLiteral("0x78000"));
        xml.writeStartElement(QStringLiteral("Protections"));
        writeTextElement(xml, QStringLiteral("Protection"), QStringLiteral("0x44A"));
        xml.writeEndElement();
        // Trace: with both operations written, the firmware operation gets goToAppAfter false and
        // the configuration operation gets true; with firmware alone, the firmware operation gets
        // true.
        xml.writeStartElement(QStringLiteral("Operations"));
        // The device returns to its application after the last operation only.
        if (writesFirmware)
            writeOperation(xml, firmware, job.readBack, !writesConfiguration);
        if (writesConfiguration)
            writeOperation(xml, configuration, job.readBack, true);
        // Closes Operations, then the root element.
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// The content is built in full before saveFile is called, and saveFile's status is returned
// unchanged.
Status writeJobFile(const QString& path, const UpdateJob& job)
{
    return saveFile(path, jobFileContent(job));
}

} // namespace kalidor
