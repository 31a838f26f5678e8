/*
 * Compiles a project with free functions that hand the parsed documents along. compileImage reads
 * all files; compileDocuments validates them and stops at the first problem; encodeDocuments runs
 * the loaders (communication parameters, then SNMP rules, then CAN frames) and passes their values
 * to buildImage. compileWithoutValidation skips the validation step. writeBankFile refuses any
 * array that is not exactly ImageLayout::Length bytes, and compileAndWriteBankFile chains
 * compiling and writing and returns the image written.
 */
#include "compiler/ImageCompiler.h"

#include "common/ErrorWording.h"
#include "common/FileReading.h"
#include "common/FileSaving.h"
#include "compiler/CanFramesLoader.h"
#include "compiler/CommParamsLoader.h"
#include "compiler/ImageBuilder.h"
#include "compiler/ProjectValidation.h"
#include "compiler/SnmpRulesLoader.h"
#include "device/DeviceDefaults.h"
#include "device/ImageLayout.h"
#include "lang/TextId.h"

#include <QDir>

namespace kalidor {

bool usesDefaultCommParams(const ProjectFiles& files)
{
    // Only a file that is not there: one that cannot be read stops the compilation instead.
    const Result<FilePresence> presence = probeFile(files.parGen);
    return presence && presence.value() == FilePresence::Missing;
}

QString defaultCommParamsWarning(const TextTable& texts)
{
    const QString text = texts.text(TextId::DefaultCommParamsWarning);
    // A language file of an older version may still spell the values out.
    if (!text.contains(QLatin1String("%1")) || !text.contains(QLatin1String("%2")))
        return text;
    return text.arg(DeviceDefaults::addressText(), DeviceDefaults::canBitRateText());
}

Result<QByteArray> encodeDocuments(const ProjectFiles& files, const ProjectDocuments& documents)
{
    // Cannot fail: a project without the file gets the device's defaults.
    const ConfigRecord communication = loadCommParams(documents.parGen);
    // SNMP rules are loaded before the CAN frames, and the frames are not loaded once the rules
    // fail.
    const Result<SnmpRuleSet> snmp = loadSnmpRules(documents.snmpManager, files.snmpManager);
    if (!snmp)
        return Result<QByteArray>::failure(snmp.error());
    const Result<std::vector<CanFrame>> frames =
        loadCanFrames(documents.canReceive, files.canReceive, documents.canSend, files.canSend);
    if (!frames)
        return Result<QByteArray>::failure(frames.error());
    return Result<QByteArray>::success(buildImage(communication, snmp.value(), frames.value()));
}

Result<QByteArray> compileDocuments(const ProjectFiles& files, const ProjectDocuments& documents,
                                    const TextTable& texts)
{
    // The first file with a read error or a refusal ends the compilation, so the order of the
    // checks decides which message is given.
    for (const FileCheck& file : validateDocuments(files, documents, texts)) {
        if (!file.readError.isEmpty())
            return Result<QByteArray>::failure(file.readError);
        // A refusal is prefixed with the file's native path; a read error is passed on as it
        // stands.
        if (file.failure) {
            return Result<QByteArray>::failure(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.path), file.failureText()));
        }
    }
    return encodeDocuments(files, documents);
}

Result<QByteArray> compileImage(const ProjectFiles& files, const TextTable& texts)
{
    const Result<ProjectDocuments> documents = readProjectDocuments(files);
    if (!documents)
        return Result<QByteArray>::failure(documents.error());
    return compileDocuments(files, documents.value(), texts);
}

Result<QByteArray> compileWithoutValidation(const ProjectFiles& files)
{
    const Result<ProjectDocuments> documents = readProjectDocuments(files);
    if (!documents)
        return Result<QByteArray>::failure(documents.error());
    return encodeDocuments(files, documents.value());
}

Status writeBankFile(const QString& path, const QByteArray& image, SaveFolder folder)
{
    // The size stands for "compiled": an empty array, or one of any other length, is refused with
    // NotCompiled.
    if (image.size() != ImageLayout::Length) {
        return Status::failure(errorText(ErrorText::NotCompiled).arg(QDir::toNativeSeparators(path)));
    }
    return saveFile(path, image, folder);
}

Result<QByteArray> compileAndWriteBankFile(const ProjectFiles& files, const TextTable& texts, const QString& imagePath,
                                           SaveFolder folder)
{
    Result<QByteArray> image = compileImage(files, texts);
    if (!image)
        return image;
    // The image is returned only once the file is written. A write failure gives its error
    // instead, even though the compilation succeeded.
    if (const Status written = writeBankFile(imagePath, image.value(), folder); !written)
        return Result<QByteArray>::failure(written.error());
    return image;
}

} // namespace kalidor
