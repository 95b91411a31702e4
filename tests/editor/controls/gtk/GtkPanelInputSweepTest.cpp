#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "ui/services/Screens.h"
#include "ui/widgets/NEdit.h"
#include "ui/windows/Window.h"
#include "ui_platform/services/GtkServices.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <ostream>
#include <string>

// The wheel, the keys and the extra buttons on the panel controls a sound is edited with, made
// as a user makes them (the pointer and the keys through the X server's test extension), one
// row each. The controls stand away from their window's origin, beside a native field on the
// window's control layer, as in the programs' windows.
namespace {

enum class Control { Knob, Edit, Combo };

// The controls of a row's run, each at 10 of 0..127; the combo at its second entry.
struct Panel {
    ui::Window& window;
    MidiKnob& knob;
    MidiEdit& edit;
    MidiEdit& combo;

    ui::Widget& control(Control which) const {
        switch (which) {
        case Control::Knob:
            return knob;
        case Control::Edit:
            return edit;
        default:
            return combo;
        }
    }
    int value(Control which) const {
        if (which == Control::Knob)
            return knob.value();
        return (which == Control::Edit ? edit : combo).value();
    }
    // The root-window point (where XTest puts the pointer) of the control's middle.
    ui::Point middleOf(const ui::Rect& frame) const {
        const ui::Point screen =
            window.toScreen(ui::Point{frame.x + frame.width / 2, frame.y + frame.height / 2});
        const GdkPoint origin = ui::ScreenOriginInRoot();
        return {screen.x + float(origin.x), screen.y + float(origin.y)};
    }
};

// Where a row's gesture is made: the control, the root-window point of its middle, and a point
// of the window beside every control; what the gesture reached, for a failure's message.
struct Reach {
    kvtest::GtkTestApp& testApp;
    ui::Widget& control;
    ui::Point middle;
    ui::Point beside;
    std::string& reached;
};

// One gesture on one control: the control, what the user does there, and the value it leaves.
struct PanelRow {
    const char* name;
    Control control;
    std::function<void(const Reach&)> gesture;
    int wanted;
};

// A failing row is named by its name, not by its bytes.
void PrintTo(const PanelRow& row, std::ostream* out) {
    *out << row.name;
}

// The pointer comes from beside the controls onto the control, and the wheel or a button is
// used only once the window has seen it there, as a user's pointer rests on a control before
// the wheel turns. The window may have opened under the pointer, which it then learns of only
// from a move.
void RestOn(const Reach& reach) {
    kvtest::FakePointerMove(int(reach.beside.x), int(reach.beside.y));
    kvtest::FakePointerMove(int(reach.middle.x), int(reach.middle.y));
    reach.reached = "the pointer moved onto the control";
    if (kvtest::RunUntil(reach.testApp, [&] { return reach.control.isHovered(); }))
        reach.reached += ", the window saw it there";
}

// Turns the wheel a step (X buttons 4 up, 5 down) or clicks an extra button (8 back, 9 forward)
// on the control.
std::function<void(const Reach&)> ButtonOnControl(unsigned button) {
    return [button](const Reach& reach) {
        RestOn(reach);
        kvtest::FakeButton(button, true);
        kvtest::FakeButton(button, false);
    };
}

// The control has the keyboard focus, as after a click on it, and the key is pressed.
std::function<void(const Reach&)> KeyPress(unsigned long keysym) {
    return [keysym](const Reach&) { kvtest::PressKey(keysym); };
}

const PanelRow kRows[] = {
    {"KnobWheelUpRaisesTheValue", Control::Knob, ButtonOnControl(4), 11},
    {"KnobWheelDownLowersTheValue", Control::Knob, ButtonOnControl(5), 9},
    {"KnobUpKeyRaisesTheValue", Control::Knob, KeyPress(XK_Up), 11},
    {"KnobDownKeyLowersTheValue", Control::Knob, KeyPress(XK_Down), 9},
    {"KnobHomeKeyGoesToTheMaximum", Control::Knob, KeyPress(XK_Home), 127},
    {"KnobForwardButtonRaisesTheValue", Control::Knob, ButtonOnControl(9), 11},
    {"KnobBackButtonLowersTheValue", Control::Knob, ButtonOnControl(8), 9},
    {"EditWheelUpRaisesTheValue", Control::Edit, ButtonOnControl(4), 11},
    {"EditWheelDownLowersTheValue", Control::Edit, ButtonOnControl(5), 9},
    {"EditUpKeyRaisesTheValue", Control::Edit, KeyPress(XK_Up), 11},
    {"EditDownKeyLowersTheValue", Control::Edit, KeyPress(XK_Down), 9},
    {"EditEndKeyGoesToTheMinimum", Control::Edit, KeyPress(XK_End), 0},
    {"ComboWheelDownPicksTheNextEntry", Control::Combo, ButtonOnControl(5), 2},
    {"ComboDownKeyPicksTheNextEntry", Control::Combo, KeyPress(XK_Down), 2},
};

class GtkPanelInputSweepTest : public testing::TestWithParam<PanelRow> {};

TEST_P(GtkPanelInputSweepTest, TheUsersGestureChangesTheValue) {
    ASSERT_TRUE(kvtest::HasXTest());
    const PanelRow& row = GetParam();
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    int shown = -1;
    std::string reached = "no gesture";
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        window.setClientSize(ui::Size{480, 240});
        KnobInfo knobInfo;
        knobInfo.title = "Reverb";
        knobInfo.max = 127;
        // Placed by hand, outside any layout: the test owns them.
        auto knob = std::make_unique<MidiKnob>(window, nullptr, knobInfo);
        EditInfo editInfo;
        editInfo.title = "Level";
        editInfo.max = 127;
        auto edit = std::make_unique<MidiEdit>(window, nullptr, editInfo);
        EditInfo comboInfo;
        comboInfo.title = "Mode";
        comboInfo.combo = true;
        auto combo = std::make_unique<MidiEdit>(window, nullptr, comboInfo);
        combo->setItemList({"Soft", "Rock", "Bright", "Dark"});
        auto field = std::make_unique<ui::NEdit>("", window);
        // Placed before the window shows, as a window's layout places its controls: placed
        // after, the field stood at the layer's corner until the next layout, where the pointer
        // passing over it was taken by it.
        knob->setRect({40, 60, 100, 100});
        edit->setRect({180, 60, 120, 40});
        combo->setRect({180, 120, 120, 40});
        field->setRect({320, 60, 120, 24});
        knob->setValue(10);
        edit->setValue(10);
        combo->setValue(1);
        window.showWindow(true);
        // The window may be shown at another size first, its own coming later.
        kvtest::RunUntil(testApp, [&] {
            return window.isWindowActivated() && window.clientSize() == ui::Size{480, 240};
        });
        kvtest::GtkTestApp::settleDisplay();
        Panel panel{window, *knob, *edit, *combo};
        ui::Widget& control = panel.control(row.control);
        control.setFocused();
        kvtest::RunUntil(testApp, [&] { return control.isFocused(); });
        row.gesture(Reach{testApp, control, panel.middleOf(control.rect()),
                          panel.middleOf(ui::Rect{8, 8, 16, 16}), reached});
        reached += ", the gesture made";
        kvtest::RunUntil(testApp, [&] { return panel.value(row.control) == row.wanted; });
        testApp.drainQueue();
        shown = panel.value(row.control);
        knob.reset();
        edit.reset();
        combo.reset();
        field.reset();
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(shown, row.wanted) << "reached: " << reached;
}

INSTANTIATE_TEST_SUITE_P(Rows, GtkPanelInputSweepTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PanelRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
