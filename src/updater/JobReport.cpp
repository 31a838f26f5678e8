#include "updater/JobReport.h"

#include "common/XmlElement.h"
#include "compiler/ImageDecoder.h"
#include "compiler/ImageLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalidor {

namespace {

const QStringList JobElements{QStringLiteral("Version"),
                              QStringLiteral("Title"),
                              QStringLiteral("IP_Address_Dev"),
                              QStringLiteral("Application_Port"),
                              QStringLiteral("Boot_Port"),
                              QStringLiteral("Boot_Port_Sec"),
                              QStringLiteral("Address_Protection"),
                              QStringLiteral("Protections"),
                              QStringLiteral("Operations")};

const QStringList OperationElements{QStringLiteral("Ope_Protection_Enabled"),
                                    QStringLiteral("Ope_GoToBoot_Before"),
                                    QStringLiteral("Ope_GoToApp_Before"),
                                    QStringLiteral("Ope_IP_Address"),
                                    QStringLiteral("Ope_Port"),
                                    QStringLiteral("Ope_Port_Sec"),
                                    QStringLiteral("Ope_Erase_Memory"),
                                    QStringLiteral("Ope_FileName"),
                                    QStringLiteral("Ope_Start_Address"),
                                    QStringLiteral("Ope_Memory_Type"),
                                    QStringLiteral("Ope_Bank_Type"),
                                    QStringLiteral("Ope_Read_Back"),
                                    QStringLiteral("Ope_Write_CSS"),
                                    QStringLiteral("Ope_Address_CSS"),
                                    QStringLiteral("Ope_Command_CSS"),
                                    QStringLiteral("Ope_GoToApp_After")};

QString textOf(const XmlElement& parent, const QString& name)
{
    const XmlElement* element = parent.child(name);
    return element ? element->plainText().value_or(QString()) : QString();
}

// The elements of `names` that `element` lacks.
QStringList missing(const XmlElement& element, const QStringList& names)
{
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
    const QString file = textOf(operation, QStringLiteral("Ope_FileName"));
    const QString start = textOf(operation, QStringLiteral("Ope_Start_Address"));
    const bool configuration = textOf(operation, QStringLiteral("Ope_Bank_Type")) == QLatin1String("2");
    const QString what = configuration ? QStringLiteral("configuration image") : QStringLiteral("firmware image");
    const QFileInfo info(file);
    if (!info.isFile()) {
        ok = false;
        return QStringLiteral("  %1 %2: missing\n").arg(what, QDir::toNativeSeparators(file));
    }
    QString detail = QStringLiteral("%1 bytes").arg(info.size());
    if (configuration) {
        QFile image(file);
        if (info.size() != ImageLayout::Length || !image.open(QIODevice::ReadOnly)) {
            ok = false;
            return QStringLiteral("  %1 %2: %3 bytes, a configuration image has %4\n")
                .arg(what, QDir::toNativeSeparators(file))
                .arg(info.size())
                .arg(ImageLayout::Length);
        }
        const Result<DecodedImage> decoded = decodeImage(image.readAll());
        if (!decoded || decoded.value().general.storedChecksum != decoded.value().general.computedChecksum) {
            ok = false;
            return QStringLiteral("  %1 %2: the general block's checksum does not hold\n")
                .arg(what, QDir::toNativeSeparators(file));
        }
        detail += QStringLiteral(", checksum 0x%1").arg(decoded.value().general.storedChecksum, 8, 16, QChar(u'0'));
    }
    return QStringLiteral("  write %1 %2 (%3) at %4%5\n")
        .arg(what, QDir::toNativeSeparators(file), detail, start,
             textOf(operation, QStringLiteral("Ope_Read_Back")) == QLatin1String("1") ? QStringLiteral(", read back")
                                                                                      : QString());
}

} // namespace

JobReport checkJobFile(const QString& path)
{
    JobReport report;
    const Result<XmlElement> job = readXmlFile(path);
    if (!job) {
        report.text = job.error() + u'\n';
        return report;
    }
    const XmlElement& root = job.value();
    if (const QStringList absent = missing(root, JobElements);
        root.name != QLatin1String("Ethernet_Update") || !absent.isEmpty()) {
        report.text = QStringLiteral("%1: not a complete job (root %2, missing: %3)\n")
                          .arg(QDir::toNativeSeparators(path), root.name, absent.join(QStringLiteral(", ")));
        return report;
    }
    report.ok = true;
    report.text = QStringLiteral("Job %1\nDevice %2, application port %3, boot ports %4 and %5\n")
                      .arg(QDir::toNativeSeparators(path), textOf(root, QStringLiteral("IP_Address_Dev")),
                           textOf(root, QStringLiteral("Application_Port")), textOf(root, QStringLiteral("Boot_Port")),
                           textOf(root, QStringLiteral("Boot_Port_Sec")));
    const XmlElement& operations = *root.child(QStringLiteral("Operations"));
    if (operations.children.empty()) {
        report.ok = false;
        report.text += QStringLiteral("  no operation\n");
    }
    for (const XmlElement& operation : operations.children) {
        if (const QStringList absent = missing(operation, OperationElements); !absent.isEmpty()) {
            report.ok = false;
            report.text += QStringLiteral("  an operation lacks %1\n").arg(absent.join(QStringLiteral(", ")));
            continue;
        }
        report.text += checkOperationFile(operation, report.ok);
    }
    return report;
}

} // namespace kalidor
