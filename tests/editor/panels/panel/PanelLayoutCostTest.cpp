// What deeply nested definitions cost the layouts: building and placing a knob inside nested
// sections or panels measures about the same number of default sizes for every level, so
// nothing needs a nesting cap for speed.
#include "PanelFixture.h"
#include "core/app/VDebug.h"
#include "core/xml/XmlDocument.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/tabs/TabPanel.h"
#include "ui/layout/LayoutSizes.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvtest {
namespace {

constexpr const char* kKnob = "<knob title='Knob' address='460010' max='127'/>";

std::string NestName(int level) {
    return "Nest" + std::to_string(level);
}

// One knob inside sections nested depth deep: section "Nest0" holds a titled section, which
// holds another ... and the innermost holds the knob.
std::string NestedSections(int depth) {
    std::string text = "<section name='Nest0' title='Nest'>";
    for (int i = 1; i < depth; ++i)
        text += "<section title='Level'>";
    text += kKnob;
    for (int i = 1; i < depth; ++i)
        text += "</section>";
    return text + "</section>";
}

// One knob inside panels nested depth deep: section "Nest0" holds a panel of "Nest1", which
// holds one of "Nest2" ... and the last section holds the knob.
std::string NestedPanels(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<section name='" + NestName(i) + "' title='Nest'><panel section='" +
                NestName(i + 1) + "'/></section>";
    return text + "<section name='" + NestName(depth) + "' title='Nest'>" + kKnob + "</section>";
}

class PanelLayoutCostTest : public PanelTest {
protected:
    PanelLayoutCostTest() {
        qv::SetDebugLogSink([this](std::string_view line) { debug.emplace_back(line); });
    }
    ~PanelLayoutCostTest() override { qv::SetDebugLogSink({}); }

    void define(const std::string& sections) {
        rig.device().xml().m_root.reset();
        rig.device().addXml("<root>" + sections + "</root>");
    }

    // Loads "Nest0" into the panel and places the panel at its default size, as a window's
    // first layout does; answers the default sizes the layouts measured meanwhile.
    static uint64_t loadAndPlace(Panel& target) {
        const uint64_t before = ui::LayoutMeasurements();
        EXPECT_TRUE(target.loadSection("Nest0", Iter(), ""));
        target.setRect({0, 0, float(target.defaultWidth()), float(target.defaultHeight())});
        return ui::LayoutMeasurements() - before;
    }

    // The knob of the panel or of the panels nested in it (first nested panel first), and how
    // many panels below the panel it was found; null when the load left it out.
    static const IMidiCtrl* findKnob(const Panel& top, int& depth) {
        depth = 0;
        for (const Panel* at = &top; at != nullptr; ++depth) {
            for (const IMidiCtrl* ctrl : at->controls())
                if (ctrl->type() == ItemType::Knob)
                    return ctrl;
            at = at->subPanels().empty() ? nullptr : dynamic_cast<const Panel*>(at->subPanels()[0]);
        }
        return nullptr;
    }

    std::vector<std::string> debug;
};

TEST_F(PanelLayoutCostTest, EveryNestedSectionAddsAboutTheSameMeasurements) {
    define(NestedSections(8));
    Panel eight(rig.window, ui::Vertical);
    const uint64_t atEight = loadAndPlace(eight);
    define(NestedSections(16));
    Panel sixteen(rig.window, ui::Vertical);
    const uint64_t atSixteen = loadAndPlace(sixteen);

    int depth = 0;
    const IMidiCtrl* knob = findKnob(sixteen, depth);
    ASSERT_NE(knob, nullptr);
    EXPECT_GT(knob->widget()->rect().width, 0.0f);
    EXPECT_GT(atEight, 0u);
    EXPECT_LE(atSixteen, 2 * atEight) << "8 deep: " << atEight << ", 16 deep: " << atSixteen;
    EXPECT_TRUE(debug.empty());
}

TEST_F(PanelLayoutCostTest, AKnobInsideEightNestedPanelsIsBuiltAndPlaced) {
    define(NestedPanels(8));
    loadAndPlace(*panel);
    int depth = 0;
    const IMidiCtrl* knob = findKnob(*panel, depth);
    ASSERT_NE(knob, nullptr) << (debug.empty() ? "" : debug.front());
    EXPECT_EQ(depth, 8);
    EXPECT_GT(knob->widget()->rect().width, 0.0f);
    EXPECT_TRUE(debug.empty());
}

TEST_F(PanelLayoutCostTest, ATabbedPanelInTheRowsOfAnotherIsBuilt) {
    define("<section name='Outer' title='Outer' tab_count='2'><section title='Row'>"
           "<panel tab='1' section='Inner'/></section></section>"
           "<section name='Inner' title='Inner' tab_count='3'><section title='Row'>"
           "<knob title='k' address='460010' max='127'/></section></section>");
    TabPanel outer(rig.window);
    ASSERT_TRUE(outer.loadSection("Outer", Iter(), ""));
    outer.setRect({0, 0, float(outer.defaultWidth()), float(outer.defaultHeight())});
    ASSERT_EQ(outer.rows().size(), 2u);
    for (const Panel* row : outer.rows()) {
        ASSERT_EQ(row->subPanels().size(), 1u);
        const auto* inner = dynamic_cast<const TabPanel*>(row->subPanels()[0]);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->rows().size(), 3u);
    }
    EXPECT_TRUE(debug.empty()) << (debug.empty() ? "" : debug.front());
}

} // namespace
} // namespace kvtest
