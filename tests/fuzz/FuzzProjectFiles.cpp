// The four project files as the dialogs, the data array map and the compiler read them, in memory.
// The first byte picks the file, the rest is its content: it is parsed as a file's bytes are, then
// every reader, its validation, the data array map and a whole compilation run on it.
// Invariant: what the validation passes, the compiler takes (check and compile agree).
#include "can/CanFrameFiles.h"
#include "compiler/ImageCompiler.h"
#include "compiler/ProjectValidation.h"
#include "datamap/DataArrayMap.h"
#include "datamap/DataMapText.h"
#include "device/ImageLayout.h"
#include "snmp/SnmpRulesFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const ProjectFiles files = ProjectFiles::inFolder(QStringLiteral("/fuzz"));
    const QString targets[] = {files.parGen, files.snmpManager, files.canReceive, files.canSend};
    const int picked = data[0] % 4;
    const Result<XmlElement> parsed =
        parseXmlDocument(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), targets[picked]);
    if (!parsed)
        return 0;
    ProjectDocuments documents;
    std::optional<XmlElement>* parsedFiles[] = {&documents.parGen, &documents.snmpManager, &documents.canReceive,
                                                &documents.canSend};
    *parsedFiles[picked] = parsed.value();

    const TextTable texts;
    bool valid = true;
    for (const FileCheck& check : validateDocuments(files, documents, texts))
        valid = valid && !check.failure && check.readError.isEmpty();
    const Result<QByteArray> image = compileDocuments(files, documents, texts);
    if (valid && (!image || image.value().size() != ImageLayout::Length)) {
        std::fprintf(stderr, "validation passed what the compiler refuses: %s\n", qPrintable(image.error()));
        std::abort();
    }
    encodeDocuments(files, documents);

    const DataArrayMap map = buildDataArrayMap(ruleRowsOf(documents.snmpManager, snmpRulesLayout()),
                                               ruleRowsOf(documents.canReceive, receiveFramesLayout()),
                                               ruleRowsOf(documents.canSend, sendFramesLayout()));
    findingLines(map);
    return 0;
}
