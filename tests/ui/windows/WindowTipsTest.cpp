/*
 * Checks which tool tip a window reports for a client point. Widgets register a rectangle and a
 * text with their window, and the lookup returns both, or nothing where no rectangle lies. The
 * tests move, hide, disable and destroy widgets and ask again after each change, with no pump in
 * between.
 */
#include "ui/windows/Window.h"

#include "support/ui/UiTestApp.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using kvtest::InputWidget;

class WindowTipsTest : public testing::Test {
protected:
    std::unique_ptr<InputWidget> widget(const std::string& name, ui::Rect rect,
                                        const std::string& tip) {
        auto w = std::make_unique<InputWidget>(window, name, journal, rect);
        w->setTip(tip);
        return w;
    }
    // The tip text at the client point; "none" where no rectangle is registered.
    std::string tipAt(float x, float y) const {
        const auto tip = window.priv().toolTipAt({x, y});
        return tip ? tip->text : "none";
    }

    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
    // The window keeps a journal of its own, apart from the one the widgets share. The widgets are
    // locals of the tests and so are destroyed before it.
    kvtest::TestWindow window{"w", kvtest::NewJournal()};
};

TEST_F(WindowTipsTest, AVisibleWidgetsRectangleShowsItsTipWithoutTrailingLineEnds) {
    auto a = widget("A", {10, 10, 40, 20}, "Volume\r\n");
    const auto tip = window.priv().toolTipAt({20, 15});
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text, "Volume");
    EXPECT_EQ(tip->rect, (ui::Rect{10, 10, 40, 20}));
    EXPECT_EQ(tipAt(5, 5), "none");
    // The rectangle spans x 10 to 50 and y 10 to 30, and its far corner no longer belongs to it.
    EXPECT_EQ(tipAt(50, 30), "none");
}

TEST_F(WindowTipsTest, ADisabledWidgetsTipIsEmptyAndAHiddenOrEmptyWidgetHasNone) {
    auto a = widget("A", {0, 0, 40, 20}, "tip");
    a->setEnabled(false);
    // A disabled widget keeps its rectangle but with an empty text, which differs from having no
    // rectangle at all, as the hidden widget below.
    EXPECT_EQ(tipAt(5, 5), "");
    a->setVisible(false);
    EXPECT_EQ(tipAt(5, 5), "none");
    a->setVisible(true);
    a->setEnabled(true);
    EXPECT_EQ(tipAt(5, 5), "tip");
    a->setRect({0, 0, 0, 20});
    EXPECT_EQ(tipAt(0, 5), "none");
}

TEST_F(WindowTipsTest, TheRectangleFollowsTheWidgetAndTheLaterCreatedWidgetWins) {
    auto a = widget("A", {0, 0, 40, 20}, "first");
    auto b = widget("B", {30, 0, 40, 20}, "second");
    // The rectangles overlap from x = 30 to 40, so at 35 both match and the widget created later
    // wins. Once it moves away, the first shows through again.
    EXPECT_EQ(tipAt(35, 5), "second");
    b->setRect({100, 100, 10, 10});
    EXPECT_EQ(tipAt(35, 5), "first");
    EXPECT_EQ(tipAt(105, 105), "second");
    b.reset();
    EXPECT_EQ(tipAt(105, 105), "none");
}

TEST(ToolTipText, DropsEveryTrailingCarriageReturnAndLineFeedOnly) {
    kvtest::UiTestApp testApp;
    kvtest::TestWindow window{"w", kvtest::NewJournal()};
    InputWidget w(window, "A", kvtest::NewJournal(), {});
    // Stripping stops at the first other character from the end: an inner line feed stays, and so
    // does a space before the last line feed.
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\n", "a"}, {"a\n\n\r", "a"}, {"a\nb", "a\nb"}, {"\r\n", ""}, {"a \n", "a "}};
    for (const auto& [tip, shown] : cases) {
        w.setTip(std::string(tip));
        EXPECT_EQ(ui::ToolTipText(w), shown) << tip;
    }
}

} // namespace
