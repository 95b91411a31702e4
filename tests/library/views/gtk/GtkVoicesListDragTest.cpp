#include "../../FakeLibraryDevice.h"
#include "OneListWindow.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/TypePatchGroup.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"

#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<int>;

class GtkVoicesListDragTest : public testing::Test {
protected:
    GtkVoicesListDragTest() { SetSysexFormat(&format); }
    ~GtkVoicesListDragTest() override { SetSysexFormat(nullptr); }

    bool waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // The screen point of a cell's centre, moved down by dy.
    ui::Point screenPointOf(int row, float dy = 0) {
        ui::Point p = kvtest::TableCellOnScreen(window->list->viewportHandle(),
                                                window->list->itemRect(row, 0));
        p.y += dy;
        return p;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        const auto& group = static_cast<const PatchGroup&>(*window->libraryDoc()->library());
        for (int row = 0; row < group.itemCount(); ++row)
            out.push_back(group.patchDumpAt(row)->name());
        return out;
    }

    kvtest::LibraryTestFormat format;
    kvtest::FakeLibraryDevice device;
    kvtest::GtkTestApp testApp;
    kvtest::OneListWindow* window = nullptr;
};

// Rows 1 and 3 dragged with the real pointer onto an edge of row 5 land between that row and
// its neighbour on that edge, in their order, and stay selected (a drop into a row is refused).
struct EdgeDrop {
    const char* edge;
    bool lower;
    Names after;
    Rows selected;
};

void PrintTo(const EdgeDrop& drop, std::ostream* os) {
    *os << drop.edge;
}

class GtkVoicesListEdgeDrop : public GtkVoicesListDragTest,
                              public testing::WithParamInterface<EdgeDrop> {};

TEST_P(GtkVoicesListEdgeDrop, ARealDragWithinTheListMovesTheSelectedRows) {
    ASSERT_TRUE(kvtest::HasXTest());
    const EdgeDrop& drop = GetParam();
    Names after;
    Rows selected;
    testApp.app().setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
        [&](ui::Window& w) {
            auto group = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
            for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
                group->addPatchDump(kvtest::MakePatch(device, name));
            window->list = new VoicesListView(*window, nullptr);
            window->show(std::make_unique<LibraryDoc>(std::move(group)));
            w.setWindowLayout(new ui::VLayout(&w));
            w.windowLayout()->addExpanded(new ui::NItem(window->list), ui::Stretch(1));
            w.showWindow(true);
            waitFor([&] { return w.isWindowActivated() && w.clientSize().width > 0; });
            kvtest::LayOutList(testApp, w, *window);

            window->list->setCurSel(1, {1, 3});
            const ui::Point from = screenPointOf(1);
            kvtest::FakePointerMove(int(from.x), int(from.y));
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakeButton(1, true);
            kvtest::GtkTestApp::settleDisplay();
            // Past the drag threshold in small steps, as a hand moves, then onto two pixels
            // inside the target row's edge.
            const float half = window->list->itemRect(5, 0).height / 2;
            const int inward = drop.lower ? -1 : 1;
            const float target = screenPointOf(5, drop.lower ? half - 2 : -half + 2).y;
            const int steps = 12;
            for (int i = 1; i <= steps; ++i) {
                const float y = from.y + (target - from.y) * float(i) / float(steps);
                kvtest::FakePointerMove(int(from.x), int(y));
                kvtest::GtkTestApp::settleDisplay();
            }
            // The list marks where the rows would go once the drag has reached it as a target;
            // the drag's messages go through the X server, so the pointer keeps moving by a
            // pixel (inward, staying on the edge) until then, and the release comes only after.
            waitFor([&] {
                const bool found = kvtest::TableMarksDropRow(window->list->viewportHandle());
                if (!found) {
                    kvtest::FakePointerMove(int(from.x), int(target) + inward);
                    kvtest::GtkTestApp::settleDisplay();
                    kvtest::FakePointerMove(int(from.x), int(target));
                    kvtest::GtkTestApp::settleDisplay();
                }
                return found;
            });
            kvtest::FakeButton(1, false);
            waitFor([&] { return window->changes > 0; });
            after = names();
            selected = window->list->selectedRows();
            w.closeWindow();
        },
        [&]() -> ui::Window* { return window = new kvtest::OneListWindow(device); }));
    testApp.app().exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(after, drop.after);
    EXPECT_EQ(selected, drop.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GtkVoicesListEdgeDrop,
    testing::Values(EdgeDrop{"UpperEdgeGoesBeforeTheRow", false,
                             Names{"A", "C", "E", "B", "D", "F", "G"}, Rows{3, 4}},
                    EdgeDrop{"LowerEdgeGoesAfterTheRow", true,
                             Names{"A", "C", "E", "F", "B", "D", "G"}, Rows{4, 5}}),
    [](const testing::TestParamInfo<EdgeDrop>& info) { return std::string(info.param.edge); });

} // namespace
