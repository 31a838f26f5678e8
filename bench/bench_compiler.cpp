// Compiling a full project: 512 enabled version-3 SNMP rules with distinct texts, 448 receive and
// 448 send frames. BM_ParseProjectFiles only reads and parses the four XML files, so the
// difference to BM_CompileProject is the compiler's own cost.
#include "can/CanFrameFiles.h"
#include "common/XmlElement.h"
#include "compiler/ConfigurationCompiler.h"
#include "params/CommParamsFile.h"
#include "snmp/SnmpRulesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace kalidor;

namespace {

QList<RuleRow> snmpRules()
{
    QList<RuleRow> rows;
    for (int i = 0; i < 512; ++i) {
        RuleRow row = snmpRulesLayout().emptyRow();
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
        cell(row, SnmpColumn::Enable) = QStringLiteral("Y");
        cell(row, SnmpColumn::IP_Address) = QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256);
        cell(row, SnmpColumn::Version) = QStringLiteral("3");
        cell(row, SnmpColumn::OID) = QStringLiteral("1.3.6.1.4.1.99.") + n + QStringLiteral(".1");
        cell(row, SnmpColumn::Type) = QStringLiteral("Int");
        cell(row, SnmpColumn::Mode) = QStringLiteral("Get");
        cell(row, SnmpColumn::On_Timer) = QStringLiteral("Y");
        cell(row, SnmpColumn::Time) = QStringLiteral("1000");
        cell(row, SnmpColumn::Position) = QString::number(i * 2);
        cell(row, SnmpColumn::Number_Bytes) = QStringLiteral("2");
        cell(row, SnmpColumn::ConvertFrom) = QStringLiteral("Float * 10");
        cell(row, SnmpColumn::User) = QStringLiteral("operator-") + n + QStringLiteral("-ab");
        cell(row, SnmpColumn::Auth_Pass) = QStringLiteral("auth-phrase-") + n + QStringLiteral("x");
        cell(row, SnmpColumn::Priv_Pass) = QStringLiteral("priv-phrase-") + n + QStringLiteral("y");
        cell(row, SnmpColumn::Security_Level) = QStringLiteral("Auth Priv");
        cell(row, SnmpColumn::Auth_Mode) = QStringLiteral("SHA");
        cell(row, SnmpColumn::Priv_Mode) = QStringLiteral("AES");
        cell(row, SnmpColumn::Mnemonic) = QStringLiteral("Pump station sensor ") + n;
        rows.append(row);
    }
    return rows;
}

QList<RuleRow> canFrames(const RuleFileLayout& layout, int firstByteColumn)
{
    QList<RuleRow> rows;
    for (int i = 0; i < 448; ++i) {
        RuleRow row = layout.emptyRow();
        cell(row, CanColumn::Enable) = QStringLiteral("Y");
        cell(row, CanColumn::COBID) = QStringLiteral("0x%1").arg(0x100 + i, 0, 16);
        cell(row, CanColumn::CAN_Type) = i % 2 ? CanType29Bit : CanType11Bit;
        cell(row, CanColumn::Dim) = QStringLiteral("8");
        for (int k = 0; k < 8; ++k)
            cell(row, firstByteColumn + k) = QString::number((i * 8 + k) % 1400);
        rows.append(row);
    }
    return rows;
}

// The project folder, written once for all benchmarks.
const QTemporaryDir& projectFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        const ProjectFiles files = ProjectFiles::inFolder(folder.path());
        QDir(folder.path()).mkdir(QStringLiteral("bin"));
        bool ok = writeCommParamsFile(files.parGen, CommParams{}).ok();
        ok = ok && writeRuleFile(files.snmpManager, snmpRules(), snmpRulesLayout()).ok();
        ok = ok && writeRuleFile(files.canReceive, canFrames(receiveFramesLayout(), ReceiveColumn::Byte1),
                                 receiveFramesLayout())
                       .ok();
        ok = ok &&
             writeRuleFile(files.canSend, canFrames(sendFramesLayout(), SendColumn::Byte1), sendFramesLayout()).ok();
        return ok;
    }();
    if (!written)
        std::abort();
    return folder;
}

void BM_ParseProjectFiles(benchmark::State& state)
{
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder().path());
    for (auto _ : state) {
        for (const QString& path : {files.parGen, files.snmpManager, files.canReceive, files.canSend}) {
            Result<XmlElement> parsed = readXmlFile(path);
            benchmark::DoNotOptimize(parsed);
        }
    }
}
BENCHMARK(BM_ParseProjectFiles)->Unit(benchmark::kMillisecond);

void BM_CompileProject(benchmark::State& state)
{
    const ProjectFiles files = ProjectFiles::inFolder(projectFolder().path());
    ConfigurationCompiler compiler;
    for (auto _ : state) {
        if (!compiler.Compile_Image(files)) {
            state.SkipWithError("compilation failed");
            break;
        }
        benchmark::DoNotOptimize(compiler.image());
    }
    state.counters["rules"] = double(compiler.record().u32(ConfigRecord::SNMP_Rule_Count));
    state.counters["frames"] = double(compiler.record().u32(ConfigRecord::CAN_Frame_Count));
}
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
