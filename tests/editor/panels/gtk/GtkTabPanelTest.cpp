#include "device_kv/Vorel.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/messages/Iter.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include "support/controls/RecordingHub.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<int>;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KV_PANELS_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tabbed panel of the fixture (five rows, each a knob and a button opening a section) in a
// real window, worked with the real pointer and keyboard.
class GtkTabPanelTest : public testing::Test {
protected:
    void run(const std::function<void(ui::Window&)>& scenario) {
        hub.device()->addXml(ReadFixture("tab_panel.xml"));
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            tabs = new TabPanel(window);
            window.setWidget(tabs);
            loaded = tabs->loadSection("Parts", Iter(), "");
            tabs->onLoad();
            window.showWindow(true);
            testApp.runNestedUntil(
                [&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            tabs->setRect({0, 0, window.clientSize().width, window.clientSize().height});
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FocusWindow(kvtest::XidOf(window.windowId()));
            if (loaded && tabs->rows().size() == 5)
                scenario(window);
            else
                ADD_FAILURE() << "the fixture gives no five rows";
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }

    Panel& row(int i) const { return *tabs->rows()[size_t(i)]; }
    Rows selected() const {
        Rows out;
        for (const Panel* r : tabs->selection())
            for (size_t i = 0; i < tabs->rows().size(); ++i)
                if (tabs->rows()[i] == r)
                    out.push_back(int(i));
        return out;
    }
    // A widget's rect on the screen; toScreen takes the widget's own coordinates.
    static ui::Rect OnScreen(const ui::Widget& widget) {
        return widget.toScreen(ui::Rect{0, 0, widget.rect().width, widget.rect().height});
    }
    // The screen point at the middle of a widget.
    static ui::Point CentreOf(const ui::Widget& widget) {
        const ui::Rect r = OnScreen(widget);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    // The program's hub, recording what the panels report; it outlives the window's panel.
    kvtest::RecordingHub hub{std::make_unique<Vorel>()};
    TabPanel* tabs = nullptr;
    bool loaded = false;
};

TEST_F(GtkTabPanelTest, ControlClickOnACaptionAddsItsRowToTheFocusedOne) {
    ASSERT_TRUE(kvtest::HasXTest());
    Rows after;
    run([&](ui::Window&) {
        row(1).controls().front()->widget()->setFocused();
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeKey(XK_Control_L, true);
        kvtest::ClickAt(CentreOf(*row(4).captionStrip()));
        kvtest::FakeKey(XK_Control_L, false);
        testApp.runNestedUntil([&] { return selected().size() == 2; });
        after = selected();
    });
    EXPECT_EQ(after, (Rows{1, 4}));
}

// With Alt held the press on row 2's caption keeps the selection, so the drag carries rows 1
// and 4; held above row 0 the marker lies in the gap over it, and the drop is reported once.
TEST_F(GtkTabPanelTest, AnAltDragCarriesTheSelectionAboveTheFirstRow) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool markerShown = false;
    int heldIndex = -1;
    std::vector<std::string> drops;
    bool droppedOnTabs = false;
    run([&](ui::Window& window) {
        tabs->selectPanel(&row(1));
        tabs->selectPanel(&row(4));
        MidiCaptionCtrl& strip = *row(2).captionStrip();
        const ui::Point from = CentreOf(strip);
        const ui::Rect first = OnScreen(*row(0).captionStrip());
        // Just inside the top of row 0: before it.
        const float target = first.y + 2;
        hub.take();
        kvtest::FakePointerMove(int(from.x), int(from.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeKey(XK_Alt_L, true);
        kvtest::FakeButton(1, true);
        kvtest::GtkTestApp::settleDisplay();
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            const float y = from.y + (target - from.y) * float(i) / float(steps);
            kvtest::FakePointerMove(int(from.x), int(y));
            kvtest::GtkTestApp::settleDisplay();
        }
        // The drag's messages go through the X server: the pointer keeps nudging until the
        // strip has found the place.
        testApp.runNestedUntil([&] {
            if (strip.dropIndex() == 0 && window.priv().overlay)
                return true;
            kvtest::FakePointerMove(int(from.x), int(target) + 1);
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakePointerMove(int(from.x), int(target));
            kvtest::GtkTestApp::settleDisplay();
            return false;
        });
        heldIndex = strip.dropIndex();
        markerShown = bool(window.priv().overlay);
        kvtest::FakeButton(1, false);
        kvtest::FakeKey(XK_Alt_L, false);
        // The press also focuses row 2 ("focus"); only the drop reports count here.
        const auto dropsHeard = [&] {
            std::vector<std::string> out;
            for (const std::string& line : hub.log())
                if (line.rfind("drop ", 0) == 0)
                    out.push_back(line);
            return out;
        };
        testApp.runNestedUntil([&] { return !dropsHeard().empty(); });
        testApp.drainQueue();
        drops = dropsHeard();
        droppedOnTabs = hub.droppedOn == tabs;
    });
    EXPECT_EQ(heldIndex, 0);
    EXPECT_TRUE(markerShown) << "the insertion line shows while the drag is held";
    EXPECT_EQ(drops, (std::vector<std::string>{"drop 1,4 at 0"}));
    EXPECT_TRUE(droppedOnTabs) << "the drop names the tabbed panel";
}

TEST_F(GtkTabPanelTest, ASectionButtonOpensItsDialogAndASecondClickBringsItToTheFront) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool opened = false, sameDialog = false, frontAgain = false;
    run([&](ui::Window& window) {
        MidiButton* button = nullptr;
        for (IMidiCtrl* ctrl : row(4).controls())
            if (auto* b = dynamic_cast<MidiButton*>(ctrl))
                button = b;
        ASSERT_NE(button, nullptr);
        const ui::Point at = CentreOf(*button->widget());
        kvtest::ClickAt(at);
        opened = testApp.runNestedUntil(
            [&] { return button->dialog() != nullptr && button->dialog()->isWindowActivated(); });
        ui::Dialog* first = button->dialog();
        // A floating dialog stays above its owner: the user moves it off the button, goes back
        // to the panel's window and clicks the button again.
        if (first != nullptr) {
            const ui::Rect frame = window.windowRect();
            first->setWindowPos({frame.x + frame.width + 20, frame.y});
            kvtest::GtkTestApp::settleDisplay();
        }
        kvtest::FocusWindow(kvtest::XidOf(window.windowId()));
        testApp.runNestedUntil([&] { return window.isWindowActivated(); });
        // Pressed a few pixels from the first press, so the toolkit does not take the two
        // for a double click (whose second press a button ignores), however fast they come.
        kvtest::ClickAt({at.x + 8, at.y});
        frontAgain = testApp.runNestedUntil(
            [&] { return button->dialog() != nullptr && button->dialog()->isWindowActivated(); });
        sameDialog = button->dialog() == first;
        if (button->dialog() != nullptr)
            button->dialog()->closeWindow();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(frontAgain);
    EXPECT_TRUE(sameDialog) << "the open dialog is raised, not opened again";
}

} // namespace
