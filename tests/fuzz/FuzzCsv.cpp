// CSV files of rules and clipboard blocks: the quoting, the header, the rows, a paste's plan, and
// a file read back gives the same rows when written again.
#include "snmp/SnmpRulesFile.h"
#include "tables/CellBlock.h"
#include "tables/RuleCsv.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kalidor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RuleFileLayout& layout = snmpRulesLayout();
    const TextTable texts;
    const Result<CsvRows> read = readRuleCsv(bytes, layout, texts);
    if (read) {
        // What Kalidor writes, it reads back unchanged.
        const Result<CsvRows> again = readRuleCsv(ruleCsvContent(read.value().rows, layout), layout, texts);
        if (!again || again.value().rows != read.value().rows)
            std::abort();
    }
    const QList<QStringList> block = cellBlockOf(QString::fromUtf8(bytes));
    const PastePlan plan = planPaste(block, 1, 1, layout);
    pasteRefusalText(plan, layout, texts);
    return 0;
}
