// The KV sound panels built from their definitions on the fake platform, beside parsing the same
// text into an XML document alone, in one run; and one knob built inside sections and panels
// nested ever deeper, which must cost about the same for every level. Each build ends with the
// panel's first layout, as a window places it, and counts the default sizes the layouts
// measured. A window of ever more widgets is taken down, which must cost the same for each
// widget. The run ends with the ratios.
#include "BenchPanelDefinition.h"

#include "core/app/VDebug.h"
#include "core/files/Files.h"
#include "core/xml/XmlDocument.h"
#include "editor/panels/panel/Panel.h"
#include "support/controls/ControlRig.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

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

// The editor's shipped sound panels.
const std::string& ShippedDefinition() {
    static const std::string text =
        qv::file_to_string(std::string(KV_RESOURCE_SOURCES) + "/Sound_KV.xml");
    return text;
}

// Places the panel at its own default size, as a window's first layout does.
void PlaceAtDefaultSize(Panel& panel) {
    panel.setRect({0, 0, float(panel.defaultWidth()), float(panel.defaultHeight())});
}

// Every top section of the text loaded into a panel of its own and placed, as the editor window
// opens them; the measurements and the controls are added to the counts. Taking the panels down
// is not measured.
void BuildAndPlace(benchmark::State& state, const std::string& text, uint64_t& measurements,
                   size_t& controls) {
    // The loader's caps write debug lines; none may cost time here.
    qv::SetDebugLogSink([](std::string_view) {});
    const std::vector<std::string> names = TopSectionNames(text);
    kvtest::ControlRig rig;
    XmlDocument& xml = rig.device().xml();
    for (auto _ : state) {
        xml.m_root.reset();
        rig.device().addXml(text);
        const uint64_t before = ui::LayoutMeasurements();
        std::vector<std::unique_ptr<Panel>> panels;
        for (const std::string& name : names) {
            panels.push_back(std::make_unique<Panel>(rig.window, ui::Vertical));
            if (!panels.back()->loadSection(name, Iter(), ""))
                state.SkipWithError(("no section " + name).c_str());
            PlaceAtDefaultSize(*panels.back());
        }
        state.PauseTiming();
        measurements += ui::LayoutMeasurements() - before;
        controls = 0;
        for (const auto& panel : panels)
            controls += panel->controls().size();
        panels.clear();
        state.ResumeTiming();
    }
    state.counters["sections"] = double(names.size());
}

void CountPerBuild(benchmark::State& state, uint64_t measurements, size_t controls) {
    state.counters["controls"] = double(controls);
    state.counters["measurements"] =
        benchmark::Counter(double(measurements), benchmark::Counter::kAvgIterations);
}

// The parse alone: the text into a fresh document, as the device's document is filled.
void ParseAlone(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        XmlDocument document;
        document.addString(text);
        benchmark::DoNotOptimize(document.m_root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseSoundPanels(benchmark::State& state) {
    ParseAlone(state, Definition());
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

// The text's panels built and placed, with the counts per build.
void BuildAndPlaceCounted(benchmark::State& state, const std::string& text) {
    uint64_t measurements = 0;
    size_t controls = 0;
    BuildAndPlace(state, text, measurements, controls);
    CountPerBuild(state, measurements, controls);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The same with every panel's first layout.
void BM_BuildAndPlaceSoundPanels(benchmark::State& state) {
    BuildAndPlaceCounted(state, Definition());
}
BENCHMARK(BM_BuildAndPlaceSoundPanels)->Unit(benchmark::kMicrosecond);

// The editor's shipped sound panels (Sound_KV.xml): the parse alone, and the parse with every
// panel built and placed.
void BM_ParseShippedSoundPanels(benchmark::State& state) {
    ParseAlone(state, ShippedDefinition());
}
BENCHMARK(BM_ParseShippedSoundPanels)->Unit(benchmark::kMicrosecond);

void BM_BuildShippedSoundPanels(benchmark::State& state) {
    BuildAndPlaceCounted(state, ShippedDefinition());
}
BENCHMARK(BM_BuildShippedSoundPanels)->Unit(benchmark::kMicrosecond);

constexpr const char* kKnob = "<knob title=\"Knob\" address=\"460010\" max=\"127\"/>";

// One knob inside sections nested depth deep: the top section holds a section, which holds a
// section ... and the innermost holds the knob.
std::string NestedSections(int depth) {
    std::string text = "<root><section name=\"Nest0\" title=\"Nest\">";
    for (int i = 1; i < depth; ++i)
        text += "<section title=\"Level\">";
    text += kKnob;
    for (int i = 1; i < depth; ++i)
        text += "</section>";
    return text + "</section></root>";
}

// One knob inside panels nested depth deep: section "Nest0" holds a panel of "Nest1", which
// holds one of "Nest2" ... and the last section holds the knob.
std::string NestedPanels(int depth) {
    std::string text = "<root>";
    for (int i = 0; i < depth; ++i)
        text += "<section name=\"Nest" + std::to_string(i) +
                "\" title=\"Nest\"><panel section=\"Nest" + std::to_string(i + 1) +
                "\"/></section>";
    return text + "<section name=\"Nest" + std::to_string(depth) + "\" title=\"Nest\">" + kKnob +
           "</section></root>";
}

// Loads section "Nest0" of the text into a panel and places it, again and again.
void BuildNested(benchmark::State& state, const std::string& text) {
    qv::SetDebugLogSink([](std::string_view) {});
    kvtest::ControlRig rig;
    rig.device().addXml(text);
    uint64_t measurements = 0;
    size_t controls = 0;
    for (auto _ : state) {
        const uint64_t before = ui::LayoutMeasurements();
        auto panel = std::make_unique<Panel>(rig.window, ui::Vertical);
        panel->loadSection("Nest0", Iter(), "");
        PlaceAtDefaultSize(*panel);
        state.PauseTiming();
        measurements += ui::LayoutMeasurements() - before;
        // A cap that stopped the load leaves the knob out.
        controls = 0;
        for (const Panel* inner = panel.get(); inner != nullptr;) {
            controls += inner->controls().size();
            inner = inner->subPanels().empty() ? nullptr
                                               : dynamic_cast<const Panel*>(inner->subPanels()[0]);
        }
        panel.reset();
        state.ResumeTiming();
    }
    CountPerBuild(state, measurements, controls);
}

void BM_NestedSections(benchmark::State& state) {
    BuildNested(state, NestedSections(int(state.range(0))));
}
BENCHMARK(BM_NestedSections)->Arg(8)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_NestedPanels(benchmark::State& state) {
    BuildNested(state, NestedPanels(int(state.range(0))));
}
BENCHMARK(BM_NestedPanels)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// A window of as many widgets as the argument says, side by side in its layout, taken down; the
// time is given per widget.
void BM_WindowTeardown(benchmark::State& state) {
    kvtest::ControlRig rig;
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new ui::Window();
        auto* layout = new ui::VLayout(window);
        window->setWindowLayout(layout);
        for (int i = 0; i < count; ++i)
            layout->addFixed(new ui::Widget(*window, ""), ui::DynValue(1));
        state.ResumeTiming();
        delete window;
    }
    state.counters["widgets"] = double(count);
    state.counters["per widget"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowTeardown)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);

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
    // On a loaded machine the processor time is the steadier of the two.
    // The second time is first multiplied by the factor (the first run's size over the second's).
    const auto ratio = [&reporter](const char* what, const char* over, const char* under,
                                   double factor = 1) {
        const auto a = reporter.times.find(over);
        const auto b = reporter.times.find(under);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second.real > 0 &&
            b->second.cpu > 0)
            std::printf("%s: %.2f in real time, %.2f in processor time\n", what,
                        a->second.real / (b->second.real * factor),
                        a->second.cpu / (b->second.cpu * factor));
    };
    std::printf("Definition of %zu bytes, shipped one of %zu bytes\n", Definition().size(),
                ShippedDefinition().size());
    ratio("Building (parse included) over the parse alone", "BM_BuildSoundPanels",
          "BM_ParseSoundPanels");
    ratio("Building and placing over the parse alone", "BM_BuildAndPlaceSoundPanels",
          "BM_ParseSoundPanels");
    ratio("Shipped sound panels built and placed over their parse alone",
          "BM_BuildShippedSoundPanels", "BM_ParseShippedSoundPanels");
    ratio("Sections nested 16 deep over 8 deep", "BM_NestedSections/16", "BM_NestedSections/8");
    ratio("Sections nested 24 deep over 8 deep", "BM_NestedSections/24", "BM_NestedSections/8");
    ratio("Panels nested 8 deep over 4 deep", "BM_NestedPanels/8", "BM_NestedPanels/4");
    ratio("Teardown time per widget, 16,000 widgets over 1,000", "BM_WindowTeardown/16000",
          "BM_WindowTeardown/1000", 16);
    ratio("Teardown time per widget, 64,000 widgets over 1,000", "BM_WindowTeardown/64000",
          "BM_WindowTeardown/1000", 64);
    return 0;
}
