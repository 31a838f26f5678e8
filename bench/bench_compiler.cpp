// Compiling a full project (BenchProject.h). BM_ParseProjectFiles only reads and parses the four
// XML files, so the difference to BM_CompileProject is the compiler's own cost.
#include "common/XmlElement.h"
#include "compiler/ImageCompiler.h"
#include "device/ImageDecoder.h"

#include "BenchProject.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace kalidor;
using namespace kalidor::bench;

namespace {

// Each iteration reads and parses the four project files without compiling them, for comparison
// with BM_CompileProject.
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
    const TextTable texts;
    QByteArray image;
    for (auto _ : state) {
        const Result<QByteArray> compiled = compileImage(files, texts);
        // A failed compilation stops the loop with an error rather than timing failures.
        if (!compiled) {
            state.SkipWithError("compilation failed");
            break;
        }
        image = compiled.value();
        benchmark::DoNotOptimize(image);
    }
    // Outside the timed loop, the last image is decoded once to report its SNMP rule and CAN frame
    // counts as counters; if decoding fails, no counter is set.
    if (const Result<DecodedImage> decoded = decodeImage(image)) {
        state.counters["rules"] = double(decoded.value().general.snmpRuleCount);
        state.counters["frames"] = double(decoded.value().general.canFrameCount);
    }
}
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A QCoreApplication is enough because no widget is created, unlike the window benchmarks that
    // go through runWindowBenchmarks.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
