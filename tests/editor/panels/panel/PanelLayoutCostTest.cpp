// What deeply nested definitions cost the layouts: building and placing a knob inside nested
// sections or panels measures about the same number of default sizes for every level, so
// nothing needs a nesting cap for speed.
#include "PanelFixture.h"
#include "core/app/VDebug.h"
#include "core/xml/XmlDocument.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "ui/layout/LayoutSizes.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvtest {
namespace {

constexpr const char* kKnob = "<knob title='Knob' address='460010' max='127'/>";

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
    // many panels deep it was found; null when the load left it out.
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

} // namespace
} // namespace kvtest
