// The KV sound panels built from their definitions on the fake platform, beside parsing the same
// text into an XML document alone, in one run; the run ends with building over parsing.
#include "BenchPanelDefinition.h"

#include "core/app/VDebug.h"
#include "core/xml/XmlDocument.h"
#include "editor/panels/panel/Panel.h"
#include "support/controls/ControlRig.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string& Definition() {
    static const std::string text = KvSoundPanelDefinition();
    return text;
}

// The parse alone: the text into a fresh document, as the device's document is filled.
void BM_ParseSoundPanels(benchmark::State& state) {
    const std::string& text = Definition();
    for (auto _ : state) {
        XmlDocument document;
        document.addString(text);
        benchmark::DoNotOptimize(document.m_root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseSoundPanels)->Unit(benchmark::kMicrosecond);

// The parse into the device's document, then every section the definition names loaded into
// a panel of its own, as the editor window opens them. Taking the panels down is not measured.
void BM_BuildSoundPanels(benchmark::State& state) {
    // The loader's caps write debug lines; none may cost time here.
    qv::SetDebugLogSink([](std::string_view) {});
    const std::string& text = Definition();
    const std::vector<std::string> names = TopSectionNames(text);
    kvtest::ControlRig rig;
    XmlDocument& xml = rig.device().xml();
    size_t controls = 0;
    for (auto _ : state) {
        xml.m_root.reset();
        rig.device().addXml(text);
        std::vector<std::unique_ptr<Panel>> panels;
        for (const std::string& name : names) {
            panels.push_back(std::make_unique<Panel>(rig.window, ui::Vertical));
            if (!panels.back()->loadSection(name, Iter(), ""))
                state.SkipWithError(("no section " + name).c_str());
        }
        state.PauseTiming();
        controls = 0;
        for (const auto& panel : panels)
            controls += panel->controls().size();
        panels.clear();
        state.ResumeTiming();
    }
    state.counters["sections"] = double(names.size());
    state.counters["controls"] = double(controls);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BuildSoundPanels)->Unit(benchmark::kMicrosecond);

struct Times {
    double real = 0;
    double cpu = 0;
};

// Passes every run to the console and keeps the times per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    std::map<std::string, Times> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto parse = reporter.times.find("BM_ParseSoundPanels");
    const auto build = reporter.times.find("BM_BuildSoundPanels");
    // On a loaded machine the processor time is the steadier of the two.
    if (parse != reporter.times.end() && build != reporter.times.end() && parse->second.real > 0 &&
        parse->second.cpu > 0)
        std::printf("Definition of %zu bytes: building (parse included) over the parse alone: "
                    "%.2f in real time, %.2f in processor time\n",
                    Definition().size(), build->second.real / parse->second.real,
                    build->second.cpu / parse->second.cpu);
    return 0;
}
