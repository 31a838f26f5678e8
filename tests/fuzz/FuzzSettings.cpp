// The settings file Kalidor.xml, parsed and taken as at every start, in memory; what is written
// back reads back to the same settings.
#include "common/XmlElement.h"
#include "project/ProgramState.h"
#include "project/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Result<XmlElement> root = parseXmlDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                                     QStringLiteral("Kalidor.xml"));
    if (!root)
        return 0;
    ProgramState state;
    applySettings(state, root.value());
    const QByteArray written = settingsFileContent(state);
    const Result<XmlElement> again = parseXmlDocument(written, QStringLiteral("Kalidor.xml"));
    if (!again)
        std::abort();
    ProgramState reread;
    applySettings(reread, again.value());
    if (settingsFileContent(reread) != written)
        std::abort();
    return 0;
}
