/*
 * Times text measuring with an empty and with a filled cache, and the drawing of a screen of list
 * rows into a memory image. The three cases share one font and one fixed set of 10,000 texts, and
 * each first makes sure that resources and the GTK painting layer are installed.
 */
#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui_platform/painting/InstallPainting.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kTexts = 10000;
const ui::Font kFont("Inter", 12, 400);

void Install() {
    // The library may call a benchmark function several times while it settles on an iteration
    // count; the static keeps the installation to one run.
    static const bool installed = [] {
        res::load_resources();
        ui::InstallGtkPainting();
        return true;
    }();
    benchmark::DoNotOptimize(installed);
}

// Short texts as a library list shows them: a patch number and a sound name.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        // The first number repeats after 1,000 texts, but the last does not: 7 gives "007 Grand
        // Piano 7" and 1007 gives "007 Grand Piano 1007". No text occurs twice, so a cold round
        // cannot hit on its own entries.
        for (int i = 0; i < kTexts; ++i)
            out.push_back(qv::sprintf("%03d Grand Piano %d", i % 1000, i));
        return out;
    }();
    return texts;
}

// Every measure a miss: the cache is emptied before each round of 10,000 texts.
void BM_MeasureTextCold(benchmark::State& state) {
    Install();
    const auto& texts = Texts();
    for (auto _ : state) {
        // Emptying the cache lies inside the timed loop and counts towards the result.
        ui::ClearTextMeasurements();
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(GetTextWidthF(1, kFont, text));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_MeasureTextCold)->Unit(benchmark::kMillisecond);

// Every measure a hit.
void BM_MeasureTextWarm(benchmark::State& state) {
    Install();
    const auto& texts = Texts();
    // An untimed pass fills the cache first.
    for (const std::string& text : texts)
        GetTextWidthF(1, kFont, text);
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(GetTextWidthF(1, kFont, text));
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_MeasureTextWarm)->Unit(benchmark::kMillisecond);

// One screen of a list: 40 rows of text, 20 points apart, into an 800 x 800 image.
void BM_DrawScreenOfText(benchmark::State& state) {
    Install();
    const auto& texts = Texts();
    ui::Painter painter;
    painter.createMemoryPainter(nullptr, {800, 800}, false);
    painter.setFont(kFont);
    int first = 0;
    for (auto _ : state) {
        painter.beginDraw();
        painter.clearMemory(Color::fromRgb(255, 255, 255));
        painter.setColor(Color::fromRgb(0, 0, 0));
        for (int row = 0; row < 40; ++row)
            painter.drawText({8, float(row * 20), 784, 20}, texts[size_t(first + row)],
                             ui::TextLeft | ui::TextVCenter, {0, ui::TextEllipsisEnd, 0});
        painter.endDraw();
        // Moves on by one screen, so successive frames draw different texts. The wrap at 9,960
        // keeps first + row within the list: the last screen starts at 9,920 and ends with text
        // 9,959.
        first = (first + 40) % (kTexts - 40);
    }
}
BENCHMARK(BM_DrawScreenOfText)->Unit(benchmark::kMillisecond);

} // namespace
