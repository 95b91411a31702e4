/*
 * Checks the drawbar control: nine bars with positions 0 to 8, each translated through a table
 * into the data byte sent to the bar's own address. The tests come at the positions from every
 * input, which are calls, received data, controllers, the clipboard, keys and the mouse, and
 * compare them with the traffic in rig.sent(). Reading that log empties it. Mouse input needs a
 * drawing first, since hits are tested against the columns drawn last.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/DrawbarValues.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <climits>

namespace kvtest {
namespace {

using Values = std::array<int, 9>;

// The data of positions 0 to 8: steps of 16, except that the last is 127, the largest value a MIDI
// data byte can hold.
const Values kRamp{0, 16, 32, 48, 64, 80, 96, 112, 127};

struct ValuesCase {
    const char* text;
    Values values;
};

class DrawbarValuesText : public testing::TestWithParam<ValuesCase> {};

// A field that is empty or not a plain number, such as "-3" or "4a", reads as 0 but keeps its
// place, so the later ones do not shift. Missing fields are 0, a tenth is dropped, and a number
// too large for an int becomes INT_MAX.
TEST_P(DrawbarValuesText, ReadsNineUnsignedNumbers) {
    EXPECT_EQ(ParseDrawbarValues(GetParam().text), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DrawbarValuesText,
    testing::Values(ValuesCase{"0;16;32;48;64;80;96;112;127", kRamp}, ValuesCase{"", {}},
                    ValuesCase{"5;;7", {5, 0, 7}}, ValuesCase{"1;x;-3;4a;5", {1, 0, 0, 0, 5}},
                    ValuesCase{"1;2;3;4;5;6;7;8;9;10", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    ValuesCase{"99999999999999999999;3", {INT_MAX, 3}},
                    ValuesCase{"2147483648;2147483647", {INT_MAX, INT_MAX}}));

class DrawbarTest : public CtrlTest {
protected:
    // The size fixes the columns the mouse test relies on: nine of 20 pixels are 180, which leaves
    // 9 on either side of the 198. A controller of -1 means that the bars listen to none.
    MidiDrawbarCtrl& bars(int controller = -1) {
        DrawbarInfo info = ParamItem<DrawbarInfo>("Bars", 8);
        info.drawbar_values = kRamp;
        info.controller = int8_t(controller);
        MidiDrawbarCtrl& made = rig.panel.make<MidiDrawbarCtrl>(rig.window, info);
        made.setRect({0, 0, 198, 120});
        return made;
    }
    static Values positions(const MidiDrawbarCtrl& c) {
        Values v{};
        for (int i = 0; i < 9; ++i)
            v[size_t(i)] = c.position(i);
        return v;
    }
    std::string& clipboard() { return rig.app.services().clipboard; }
};

// Bar 3 sends to kAddress + 3, and position 5 is 80 in the table, 50 hex. Position 12 is cut to 8
// and goes out as 7F.
TEST_F(DrawbarTest, APositionIsSentAsItsTableDataToItsOwnAddress) {
    MidiDrawbarCtrl& c = bars();
    c.changeValue(3, 5);
    c.changeValue(8, 12);
    EXPECT_EQ(rig.sent(),
              (Log{"change 460013 50", "request 460013", "change 460018 7F", "request 460018"}));
    EXPECT_EQ(c.position(8), 8) << "clamped";
    EXPECT_EQ(rig.panel.take(), Log{}) << "drawbars report nothing to the panel";
}

// 17 lies above 16 and so gives position 2, whose data is 32; 40 gives 3. A value above the whole
// table gives 9, one past the last position. The bars that received nothing keep their starting 8
// 8 8 and zeros.
TEST_F(DrawbarTest, ReceivedDataMapsToTheLowestPositionNotBelowIt) {
    MidiDrawbarCtrl& c = bars();
    EXPECT_EQ(c.drawbarValue(0), 0);
    EXPECT_EQ(c.drawbarValue(17), 2);
    EXPECT_EQ(c.drawbarValue(127), 8);
    EXPECT_EQ(c.drawbarValue(128), 9);
    rig.receive(c, kAddress + 2, 40);
    rig.receive(c, kAddress + 4, 127);
    EXPECT_EQ(positions(c), (Values{8, 8, 3, 0, 8, 0, 0, 0, 0}));
    EXPECT_EQ(rig.sent(), Log{});
}

// The bar is the controller number less the first one: 28 - 20 is bar 8. The value 100 maps to
// position 7, and the table's 112, 70 hex, is sent rather than the 100 received.
TEST_F(DrawbarTest, ControllersFromTheFirstNumberOnMoveAndSendTheirDrawbar) {
    MidiDrawbarCtrl& c = bars(20);
    rig.receiveController(c, 3, 28, 100);
    EXPECT_EQ(c.position(8), 7);
    EXPECT_EQ(rig.sent(), (Log{"change 460018 70", "request 460018"}));
    rig.receiveController(c, 0, 29, 100);
    rig.receiveController(c, 0, 19, 100);
    EXPECT_EQ(rig.sent(), Log{}) << "controller + 9 and below the first are ignored";
    rig.receiveController(c, 0, 20, 127);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 7F", "request 460010"}));

    // Taken as a first number, -1 would make controller 0 move bar 1, so it has to be ruled out
    // beforehand.
    MidiDrawbarCtrl& none = bars(-1);
    rig.receiveController(none, 0, 0, 100);
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(DrawbarTest, CopyGivesTheNineDigits) {
    bars().copy();
    EXPECT_EQ(clipboard(), "888000000");
}

// One clipboard text, the positions after pasting it and whether anything is sent.
struct PasteCase {
    const char* text;
    Values positions;
    bool sends;
};

class DrawbarPaste : public DrawbarTest, public testing::WithParamInterface<PasteCase> {};

// All nine bars are sent, each as a change and a request, which makes 18 entries. Bars without a
// digit go to 0, a 9 is cut to 8 and digits after the ninth are ignored. A text without digits
// changes and sends nothing.
TEST_P(DrawbarPaste, ReadsTheDigitsAloneAndSendsAllNine) {
    MidiDrawbarCtrl& c = bars();
    clipboard() = GetParam().text;
    c.paste();
    EXPECT_EQ(positions(c), GetParam().positions);
    const Log sent = rig.sent();
    EXPECT_EQ(sent.size(), GetParam().sends ? 18u : 0u);
    if (GetParam().sends) {
        EXPECT_EQ(sent.front(),
                  "change 460010 " + qv::sprintf("%02X", kRamp[size_t(GetParam().positions[0])]));
        EXPECT_EQ(sent.back(), "request 460018");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DrawbarPaste,
    testing::Values(PasteCase{"x4y5z", {4, 5, 0, 0, 0, 0, 0, 0, 0}, true},
                    PasteCase{"123456789012", {1, 2, 3, 4, 5, 6, 7, 8, 8}, true},
                    PasteCase{"8 8 6", {8, 8, 6, 0, 0, 0, 0, 0, 0}, true},
                    PasteCase{"no digits", {8, 8, 8, 0, 0, 0, 0, 0, 0}, false}));

// The focus stops at bars 0 and 8 instead of wrapping. The key 9 is no position and is ignored, Up
// lowers the position by one, End pulls the bar fully out and Delete pushes it in. That leaves the
// starting positions for the copy at the end.
TEST_F(DrawbarTest, KeysMoveTheFocusAndSetTheFocusedDrawbar) {
    MidiDrawbarCtrl& c = bars();
    c.onKeyDown(KeyEvent{.key = ui::Key_Left});
    EXPECT_EQ(c.focusedDrawbar(), 0);
    for (int i = 0; i < 10; ++i)
        c.onKeyDown(KeyEvent{.key = ui::Key_Right});
    EXPECT_EQ(c.focusedDrawbar(), 8);
    c.onKeyDown(KeyEvent{.key = '6'});
    EXPECT_EQ(c.position(8), 6);
    c.onKeyDown(KeyEvent{.key = '9'});
    EXPECT_EQ(c.position(8), 6);
    c.onKeyDown(KeyEvent{.key = ui::Key_Up});
    EXPECT_EQ(c.position(8), 5);
    c.onKeyDown(KeyEvent{.key = ui::Key_End});
    EXPECT_EQ(c.position(8), 8);
    c.onKeyDown(KeyEvent{.key = ui::Key_Delete});
    EXPECT_EQ(c.position(8), 0);
    rig.app.services().modifiers = ui::kModifierCtrl;
    c.onKeyDown(KeyEvent{.key = 'C'});
    EXPECT_EQ(clipboard(), "888000000");
}

TEST_F(DrawbarTest, MouseActionsHitTheColumnsOfTheLastDrawing) {
    MidiDrawbarCtrl& c = bars();
    c.onMouseDoubleClick(MouseEvent{.button = 1, .x = 20, .y = 50});
    EXPECT_EQ(positions(c), (Values{8, 8, 8, 0, 0, 0, 0, 0, 0})) << "nothing drawn yet";
    EXPECT_EQ(c.hitText({20, 50}), -1);

    RecordingPainter recorder;
    c.draw(recorder.painter(), c.localRect());
    // Columns of 20 pixels from x = 9.
    EXPECT_EQ(c.hitText({9, 6}), 0);
    EXPECT_EQ(c.hitText({50, 60}), 2);
    EXPECT_EQ(c.hitText({5, 60}), -1);
    // x = 70 falls in bar 3, as (70 - 9) / 20 is 3. The double click switches between the two
    // ends, so the bar goes from 0 to 8 and back.
    c.onMouseDoubleClick(MouseEvent{.button = 1, .x = 70, .y = 50});
    EXPECT_EQ(c.position(3), 8);
    c.onMouseDoubleClick(MouseEvent{.button = 1, .x = 70, .y = 50});
    EXPECT_EQ(c.position(3), 0);
    // The wheel first moves the focus to the bar under the pointer. A positive delta lowers its
    // position, as the Up key does.
    c.onMouseWheel(MouseEvent{.x = 30, .y = 50, .delta = 1});
    EXPECT_EQ(c.focusedDrawbar(), 1);
    EXPECT_EQ(c.position(1), 7);
    c.onMouseWheel(MouseEvent{.x = 30, .y = 50, .delta = -1});
    EXPECT_EQ(c.position(1), 8);
}

} // namespace
} // namespace kvtest
