// The four project files as the dialogs and the compiler read them. The first byte picks the file,
// the rest is its content; every reader, its validation and a whole compilation run on it.
#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "comm/CommParamsFile.h"
#include "comm/CommValidation.h"
#include "compiler/ImageCompiler.h"
#include "snmp/SnmpRulesFile.h"
#include "snmp/SnmpValidation.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    if (size == 0)
        return 0;
    const ProjectFiles files = ProjectFiles::inFolder(folder.path());
    const QString targets[] = {files.parGen, files.snmpManager, files.canReceive, files.canSend};
    for (const QString& path : targets)
        QFile::remove(path);
    const QString& target = targets[data[0] % 4];
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();

    const TextTable texts;
    if (const Result<CommParams> params = readCommParamsFile(files.parGen))
        validateCommParams(params.value(), texts);
    if (const Result<QList<RuleRow>> rules = readRuleFile(files.snmpManager, snmpRulesLayout()))
        validateSnmpRules(rules.value(), texts);
    if (const Result<QList<RuleRow>> frames = readRuleFile(files.canReceive, receiveFramesLayout()))
        validateCanFrames(frames.value(), CanDirection::Receive, texts);
    if (const Result<QList<RuleRow>> frames = readRuleFile(files.canSend, sendFramesLayout()))
        validateCanFrames(frames.value(), CanDirection::Send, texts);
    compileImage(files, texts);
    compileWithoutValidation(files);
    return 0;
}
