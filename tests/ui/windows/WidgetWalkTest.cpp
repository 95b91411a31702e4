#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

#include "support/ui/ListedWidgets.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A walk over a window's widgets while the widgets change under it, as a handler of a visited
// widget deletes itself or others, or makes new ones. Whatever changes, the walk sees no hole,
// visits no widget that has gone and none twice, and visits every widget that stays.
namespace {

constexpr int kCount = 16;

class WidgetWalkTest : public testing::Test {
protected:
    WidgetWalkTest() {
        for (int i = 0; i < kCount; ++i) {
            made.push_back(std::make_unique<ui::Widget>(window, std::to_string(i)));
            madeAt[made.back().get()] = i;
        }
    }
    bool alive(const ui::Widget* widget) const {
        const auto found = madeAt.find(widget);
        return found != madeAt.end() && made[size_t(found->second)] != nullptr;
    }
    // The widgets made first that are still there, in creation order.
    std::vector<ui::Widget*> staying() const {
        std::vector<ui::Widget*> out;
        for (const auto& widget : made)
            if (widget != nullptr)
                out.push_back(widget.get());
        return out;
    }

    kvtest::UiTestApp testApp;
    kvtest::TestWindow window{"w", kvtest::NewJournal()};
    std::vector<std::unique_ptr<ui::Widget>> made;
    std::map<const ui::Widget*, int> madeAt;
};

struct WalkCase {
    const char* name;
    // What the visit of the widget made i-th does to the widgets made.
    std::function<void(std::vector<std::unique_ptr<ui::Widget>>&, int)> visit;
};

void PrintTo(const WalkCase& walk, std::ostream* out) {
    *out << walk.name;
}

void Reset(std::vector<std::unique_ptr<ui::Widget>>& made, int i) {
    if (i >= 0 && i < kCount)
        made[size_t(i)].reset();
}

const WalkCase kWalks[] = {
    {"EachRemovesItself", [](auto& made, int i) { Reset(made, i); }},
    {"EachRemovesTheNext", [](auto& made, int i) { Reset(made, i + 1); }},
    {"EachRemovesThePrevious", [](auto& made, int i) { Reset(made, i - 1); }},
    {"TheFirstRemovesEveryOther",
     [](auto& made, int i) {
         if (i == 0 || i == kCount - 1)
             for (int j = 1; j < kCount; j += 2)
                 Reset(made, j);
     }},
    // More than half of the list leaves at once, from either end and from the middle.
    {"TheFirstRemovesAllButTheLast",
     [](auto& made, int i) {
         if (i == 0 || i == kCount - 1)
             for (int j = 1; j < kCount - 1; ++j)
                 Reset(made, j);
     }},
    {"TheMiddleRemovesAllBeforeAndItself",
     [](auto& made, int i) {
         if (i == kCount / 2 || i == kCount / 2 - 1)
             for (int j = 0; j <= i; ++j)
                 Reset(made, j);
     }},
    {"TheMiddleRemovesAllAfter",
     [](auto& made, int i) {
         if (i == kCount / 2 || i == kCount / 2 - 1)
             for (int j = i + 1; j < kCount; ++j)
                 Reset(made, j);
     }},
    {"TheThirdRemovesAllOthers",
     [](auto& made, int i) {
         if (i == 2 || i == kCount - 3)
             for (int j = 0; j < kCount; ++j)
                 if (j != i)
                     Reset(made, j);
     }},
    {"TheFirstRemovesAllItselfLast",
     [](auto& made, int i) {
         if (i == 0 || i == kCount - 1)
             for (int j = kCount - 1; j >= 0; --j)
                 Reset(made, j);
     }},
};

// Each case walks forward (as a paint does) and backward (as a hit test does).
class WidgetWalkCaseTest : public WidgetWalkTest,
                           public testing::WithParamInterface<std::tuple<WalkCase, bool>> {};

TEST_P(WidgetWalkCaseTest, AWalkSeesNoHoleAndVisitsEachWidgetThatStaysOnce) {
    const WalkCase& walk = std::get<0>(GetParam());
    const bool backward = std::get<1>(GetParam());
    std::map<const ui::Widget*, int> visits;
    int holes = 0;
    int gone = 0;
    const auto visit = [&](ui::Widget* widget) {
        if (widget == nullptr) {
            ++holes;
            return;
        }
        if (!alive(widget)) {
            ++gone;
            return;
        }
        ++visits[widget];
        walk.visit(made, madeAt.at(widget));
    };
    const auto& widgets = window.widgets();
    if (backward)
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
            visit(*it);
    else
        for (auto it = widgets.begin(); it != widgets.end(); ++it)
            visit(*it);
    EXPECT_EQ(holes, 0) << "holes seen";
    EXPECT_EQ(gone, 0) << "widgets visited after they left";
    for (const auto& [widget, count] : visits)
        EXPECT_EQ(count, 1) << "widget " << madeAt.at(widget) << " visited more than once";
    for (ui::Widget* widget : staying())
        EXPECT_EQ(visits.count(widget), 1u)
            << "widget " << madeAt.at(widget) << " stays and was not visited";
    EXPECT_EQ(kvtest::ListedWidgets(window), staying());
}

INSTANTIATE_TEST_SUITE_P(Walks, WidgetWalkCaseTest,
                         testing::Combine(testing::ValuesIn(kWalks), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<WalkCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Backward" : "Forward");
                         });

TEST_F(WidgetWalkTest, AWidgetMadeDuringAWalkIsNotVisitedByItAndIsListedAfterIt) {
    std::vector<std::unique_ptr<ui::Widget>> later;
    std::map<const ui::Widget*, int> visits;
    for (ui::Widget* widget : window.widgets()) {
        ++visits[widget];
        // Enough new widgets that the list outgrows its room several times over.
        for (int i = 0; i < 4; ++i)
            later.push_back(std::make_unique<ui::Widget>(window, "later"));
    }
    std::map<const ui::Widget*, int> expected;
    for (const auto& widget : made)
        expected[widget.get()] = 1;
    EXPECT_EQ(visits, expected);
    std::vector<ui::Widget*> all = staying();
    for (const auto& widget : later)
        all.push_back(widget.get());
    EXPECT_EQ(kvtest::ListedWidgets(window), all);
}

TEST_F(WidgetWalkTest, AWalkHeldAcrossTheWindowsDeletionVisitsNothingMore) {
    auto* owner = new kvtest::TestWindow("owner", kvtest::NewJournal());
    auto* layout = new ui::VLayout(owner);
    owner->setWindowLayout(layout);
    for (int i = 0; i < 4; ++i)
        layout->addFixed(new ui::Widget(*owner, std::to_string(i)), ui::DynValue(1));
    int visited = 0;
    const auto& widgets = owner->widgets();
    for (auto it = widgets.begin(); it != widgets.end(); ++it) {
        ++visited;
        // The first widget's handler takes the whole window down.
        if (visited == 1)
            delete owner;
    }
    EXPECT_EQ(visited, 1);
}

} // namespace
