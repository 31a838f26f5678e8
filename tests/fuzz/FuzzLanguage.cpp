// Language files: decoding (byte-order marks, Windows-1252), the line rules, the translators' check.
#include "lang/LanguageFile.h"
#include "lang/TextFileDecoding.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString content = decodeTextFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TextTable table;
    applyLanguageText(table, content);
    languageFileProblems(content);
    return 0;
}
