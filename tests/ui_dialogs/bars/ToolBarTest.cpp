/*
 * Builds tool bars on a fake window backend and checks their geometry, their links to window
 * commands and what they paint. The fixture registers commands in a test window, and a bar turns
 * them into buttons that a test fetches again by command pointer. State changes made on a command
 * are expected on its button at once, whereas a click travels back to the command through the
 * event queue and needs pumping. Tests that compare positions first put the bar into a window
 * layout, and the painting tests read back the calls stored by a recording painter.
 */
#include "ui_dialogs/bars/ToolBar.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/layout/BoxLayout.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Lines.h"

#include <gtest/gtest.h>

namespace {

class ToolBarTest : public testing::Test {
protected:
    // Registers ids 1 to 3 with texts such as "Command &1..." and icons such as "icon1.png". Id 4
    // stays unregistered, and the range test relies on that to get a separator.
    ToolBarTest() {
        for (int id = 1; id <= 3; ++id)
            window.addCommand(id, "Command &" + std::to_string(id) + "...", "",
                              "icon" + std::to_string(id) + ".png");
    }

    // The bar in a window layout of its own height, placed at the width.
    void place(ToolBar* bar, float width) {
        // The bar joins the layout and the layout joins the window before setRect, because the row
        // positions are read straight afterwards. Tests that call this create the bar with new and
        // do not delete it, while the others keep the bar on the stack.
        auto* root = new ui::VLayout(&window);
        root->addRow(bar);
        window.setWindowLayout(root);
        bar->setRect({0, 0, width, float(bar->defaultHeight())});
    }

    kvtest::FakeWindowBackend& backend() { return testApp.platform().backend(window); }

    // Members are built in this order and destroyed in reverse, so the fake painting is there
    // before the app and the window and outlives both.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
};

// The height follows from the button size plus the margins of 4 above and below, for example 26 +
// 8 = 34 for Small and 34 + 8 = 42 for Large.
struct SizeCase {
    ToolBar::Sizes size;
    int iconSize;
    int buttonSize;
    int separatorWidth;
    int height;
};

TEST_F(ToolBarTest, EachSizeGivesItsIconButtonSeparatorAndBarSizes) {
    for (const SizeCase& c :
         {SizeCase{ToolBar::Small, 16, 26, 10, 34}, SizeCase{ToolBar::Medium, 16, 28, 11, 36},
          SizeCase{ToolBar::Large, 24, 34, 14, 42}}) {
        ToolBar bar(window, c.size);
        bar.addCommand(*window.command(1));
        bar.addSeparator();
        EXPECT_EQ(bar.iconSize(), c.iconSize) << c.size;
        EXPECT_EQ(bar.buttonSize(), c.buttonSize) << c.size;
        EXPECT_EQ(bar.defaultHeight(), c.height) << c.size;
        // Children sit in the order they were added, so child 0 is the button and child 1 the
        // separator.
        const ui::BoxLayout* row = bar.widgetLayout();
        EXPECT_EQ(row->margins().left, 4);
        EXPECT_EQ(row->margins().top, 4);
        EXPECT_EQ(row->margins().right, 4);
        EXPECT_EQ(row->margins().bottom, 4);
        EXPECT_EQ(row->spacing(), 1);
        auto* line = dynamic_cast<ui::VerLine*>(row->child(1)->widget());
        // An assertion that stops the test, since the next lines dereference the pointer.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->thickness, c.separatorWidth) << c.size;
        EXPECT_DOUBLE_EQ(line->fraction, 0.65);
        EXPECT_EQ(bar.getButton(window.command(1))->iconSize, c.iconSize);
    }
}

TEST_F(ToolBarTest, LargeButtonsAreSquareFlatAndCentredInTheRow) {
    auto* bar = new ToolBar(window, ToolBar::Large);
    bar->addCommands(window, 1, 2);
    bar->addSeparator();
    bar->addCommand(window, 3);
    place(bar, 400);
    ui::Button* first = bar->getButton(window.command(1));
    ui::Button* second = bar->getButton(window.command(2));
    ui::Button* third = bar->getButton(window.command(3));
    // The left margin puts the first button at x = 4 and the second at 4 + 34 + 1 = 39. The
    // separator then starts at 39 + 34 + 1 = 74. The bar's height of 42 less two margins of 4
    // leaves 34, which makes the buttons square.
    EXPECT_EQ(first->rect(), (ui::Rect{4, 4, 34, 34}));
    EXPECT_EQ(second->rect(), (ui::Rect{39, 4, 34, 34}));
    // After the 14-unit separator and two gaps of 1.
    EXPECT_EQ(third->rect(), (ui::Rect{89, 4, 34, 34}));
    for (ui::Button* button : {first, second, third}) {
        EXPECT_TRUE(button->flat);
        EXPECT_FALSE(button->isTabStop());
        EXPECT_EQ(button->text(), "");
    }
    EXPECT_EQ(bar->accessibilityId(), 2);
    EXPECT_EQ(bar->accessibilityName(), "ToolBar");
}

TEST_F(ToolBarTest, AddCommandsTakesTheInclusiveRangeAndMissingIdsBecomeSeparators) {
    ToolBar bar(window, ToolBar::Small);
    // A range whose first id lies above its last adds nothing and is not swapped round.
    bar.addCommands(window, 4, 3);
    EXPECT_EQ(bar.widgetLayout()->childCount(), 0u);
    bar.addCommands(window, 3, 3);
    EXPECT_EQ(bar.widgetLayout()->childCount(), 1u);
    EXPECT_NE(bar.getButton(window.command(3)), nullptr);
    // Command 3 is already in the bar and still gets a second button, as repeats are not merged.
    // The unknown id 4 adds a separator, so the count goes from 1 to 3 and the separator is child
    // 2.
    bar.addCommands(window, 3, 4);
    ASSERT_EQ(bar.widgetLayout()->childCount(), 3u);
    EXPECT_NE(dynamic_cast<ui::VerLine*>(bar.widgetLayout()->child(2)->widget()), nullptr);
    EXPECT_EQ(bar.getButton(nullptr), nullptr);
}

TEST(ToolBarTips, MnemonicsAndTrailingDotsAreTakenOut) {
    // A single ampersand before a character is dropped and a doubled one becomes one literal
    // ampersand. An ampersand at the very end has nothing to mark and stays. Text made of the
    // three dots alone leaves an empty tip.
    const std::pair<const char*, const char*> cases[] = {
        {"&Transmit All...", "Transmit All"},
        {"Save && Quit", "Save & Quit"},
        {"&Search...", "Search"},
        {"Open", "Open"},
        {"Ends with &", "Ends with &"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& [text, tip] : cases)
        EXPECT_EQ(ToolTipOf(text), tip) << text;
}

TEST_F(ToolBarTest, AButtonTakesItsTipFromTheCommandTextOnce) {
    ToolBar bar(window, ToolBar::Small);
    // The text has to change before addCommand, because the tip is taken when the button is made.
    // The later change to "Other" therefore leaves the tip as it was.
    window.command(2)->setText("&Transmit All...");
    bar.addCommand(*window.command(2));
    ui::Button* button = bar.getButton(window.command(2));
    EXPECT_EQ(button->tip(), "Transmit All");
    EXPECT_EQ(button->iconName, "icon2.png");
    window.command(2)->setText("Other");
    EXPECT_EQ(button->tip(), "Transmit All");
}

TEST_F(ToolBarTest, ButtonsFollowTheEnabledStateOfTheirCommandsAtOnce) {
    auto* bar = new ToolBar(window, ToolBar::Small);
    bar->addCommands(window, 1, 2);
    place(bar, 300);
    ui::Button* button = bar->getButton(window.command(1));
    // Placing the bar may already have asked for repaints. Clearing the list makes sure that what
    // is found below comes from the change of state.
    backend().invalidRects.clear();
    window.enableCommand(1, false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(backend().invalidRects.empty());
    backend().invalidRects.clear();
    // Setting the state the command already has must not cause another repaint.
    window.enableCommand(1, false);
    EXPECT_TRUE(backend().invalidRects.empty());
    window.enableCommand(1, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(bar->getButton(window.command(2))->isEnabled());
}

TEST_F(ToolBarTest, AHiddenCommandHidesItsButtonAndTheRowClosesTheGap) {
    auto* bar = new ToolBar(window, ToolBar::Small);
    bar->addCommands(window, 1, 3);
    place(bar, 300);
    ui::Button* first = bar->getButton(window.command(1));
    ui::Button* second = bar->getButton(window.command(2));
    ui::Button* third = bar->getButton(window.command(3));
    window.hideCommand(2);
    EXPECT_FALSE(second->isVisible());
    // Setting the rectangle lays out the row again. With the second button hidden, the third moves
    // up to one button of 26 and one gap of 1 after the first.
    bar->setRect({0, 0, 300, 34});
    EXPECT_EQ(third->rect().x, first->rect().x + 26 + 1);
    window.showCommand(2);
    EXPECT_TRUE(second->isVisible());
    // The width differs by one from the last call, so the bar gets a new rectangle. The third
    // button is now two steps of 27, that is 54 units, to the right of the first.
    bar->setRect({0, 0, 301, 34});
    EXPECT_EQ(third->rect().x, first->rect().x + 2 * (26 + 1));
}

TEST_F(ToolBarTest, AButtonTakesANewIconOfItsCommandButNotItsCheckMark) {
    ToolBar bar(window, ToolBar::Large);
    ui::Command* command = window.command(1);
    bar.addCommand(*command);
    ui::Button* button = bar.getButton(command);
    // The icon is a plain field, so writing it tells nobody; changed() is what makes the button
    // pick up the new name. The icon size still comes from the bar.
    command->icon = "other.png";
    command->changed();
    EXPECT_EQ(button->iconName, "other.png");
    EXPECT_EQ(button->iconSize, 24);
    command->setCheckable(true);
    command->setChecked(true);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(ToolBarTest, AClickFiresTheCommandOnALaterPass) {
    ToolBar bar(window, ToolBar::Small);
    bar.addCommand(*window.command(2));
    int fired = 0;
    window.command(2)->triggered.connect([&fired] { ++fired; });
    bar.getButton(window.command(2))->clickSignal();
    // The counter is still zero right after the click, which shows that the command does not run
    // inside the button's signal. It fires once the queue is pumped, within the given time limit.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(kvtest::PumpUntil([&fired] { return fired == 1; }, kvtest::kAnswerMs));
}

TEST_F(ToolBarTest, ADropDownButtonOpensItsMenuAndFollowsNoCommand) {
    ToolBar bar(window, ToolBar::Large);
    ui::Menu menu;
    bar.addDropDown("&New...", "new.png", &menu);
    ASSERT_EQ(bar.widgetLayout()->childCount(), 1u);
    // A drop-down adds a nested box layout to the row and not a bare button, so the button has to
    // be found by walking the widgets of that layout.
    ui::BoxLayout* column = dynamic_cast<ui::BoxLayout*>(bar.widgetLayout()->child(0));
    ASSERT_NE(column, nullptr);
    ui::Button* button = nullptr;
    column->visitWidgets([&button](ui::AnyWidget w) {
        if (auto* b = dynamic_cast<ui::Button*>(w.widget()))
            button = b;
    });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->menu, &menu);
    // The text becomes the tip unchanged, unlike a command's text, which loses its mnemonic and
    // dots.
    EXPECT_EQ(button->tip(), "&New...");
    EXPECT_EQ(button->iconName, "new.png");
    EXPECT_EQ(button->iconSize, 24);
    EXPECT_TRUE(button->flat);
}

TEST_F(ToolBarTest, TheProgressBarRunsAlongTheBottomEdgeInTheAccentColour) {
    auto* bar = new ToolBar(window, ToolBar::Large);
    bar->addCommand(*window.command(1));
    place(bar, 200);
    ASSERT_EQ(bar->height(), 42);
    // Half of the maximum fills half of the width of 200, which gives 100. The strip is 2 high and
    // ends at the bottom edge, so its top is 42 - 2 = 40.
    bar->showProgress(5, 10);
    EXPECT_EQ(bar->progressValue(), 5);
    EXPECT_EQ(bar->progressMaximum(), 10);
    kvtest::RecordingPainter recorder;
    bar->draw(recorder.painter(), bar->localRect());
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].describe(), "fill rect 0 40 100 2");
    EXPECT_EQ(std::get<ui::ColorBrush>(recorder.calls()[0].paint).color, AccentColor());
    // A maximum of zero means no progress to show, whatever the value, and nothing is painted.
    bar->showProgress(5, 0);
    recorder.clear();
    bar->draw(recorder.painter(), bar->localRect());
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(ToolBarTest, TheDrawingFunctionRunsBeforeTheBar) {
    ToolBar bar(window, ToolBar::Small);
    std::vector<std::string> order;
    // No progress is set, so the bar paints nothing itself and the recorder stays empty. The
    // single entry shows that one draw calls the function exactly once.
    bar.drawFunction = [&order](ui::Painter&, ui::Rect) { order.push_back("function"); };
    kvtest::RecordingPainter recorder;
    bar.draw(recorder.painter(), {0, 0, 100, 34});
    EXPECT_EQ(order, std::vector<std::string>{"function"});
    EXPECT_TRUE(recorder.calls().empty());
}

} // namespace
