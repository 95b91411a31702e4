/*
 * Checks the on-screen piano keyboard: its geometry, the key found under a point, the notes played
 * by mouse, the selection and the order of painting. The fixture sizes a PianoCtrl to its default
 * and collects its two signals, noteSignal as pairs of key and velocity and keySignal as the keys
 * reported on release. Mouse tests send events straight to the control, and the geometry tests ask
 * the Piano inside it. White keys repeat every 5 pixels, so the x of a click divided by 5 gives
 * the index of the white key.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "support/ui/RecordingPainter.h"
#include "ui/platform/PlatformServices.h"

#include <utility>

namespace kvtest {
namespace {

using Notes = std::vector<std::pair<int, int>>;

// A keyboard of the default white width (4 units at 1 pixel each, gap 1) and 42 pixels high.
class PianoTest : public CtrlTest {
protected:
    PianoTest() {
        ctrl.setRect({0, 0, float(ctrl.defaultWidth()), float(ctrl.defaultHeight())});
        ctrl.noteSignal.connect(
            [this](int key, int velocity) { notes.emplace_back(key, velocity); });
        ctrl.keySignal.connect([this](int key) { released.push_back(key); });
    }
    void click(int x, int y, int modifiers = 0) {
        // The modifiers hold for both press and release and are cleared afterwards, so that the
        // next event starts without them.
        rig.app.services().modifiers = modifiers;
        ctrl.onMouseDown(MouseEvent{.button = 1, .x = x, .y = y});
        ctrl.onMouseUp(MouseEvent{.button = 1, .x = x, .y = y});
        rig.app.services().modifiers = 0;
    }

    PianoCtrl ctrl{4, 10.5f, rig.window};
    Notes notes;
    std::vector<int> released;
};

TEST_F(PianoTest, SizesOfTheFullKeyboard) {
    // 75 steps of 5 make 375, less the gap after the last key.
    EXPECT_EQ(ctrl.defaultWidth(), 374) << "75 white keys of 4 plus a gap of 1";
    EXPECT_EQ(ctrl.defaultHeight(), 42);
    EXPECT_EQ(ctrl.piano().blackWidth(), 3);
    // C ends at 4 and D starts at 5, so the 3 pixels from x 3 overlap both. The height 28 is two
    // thirds of 42.
    EXPECT_EQ(ctrl.piano().keyRect({0, 0, 374, 42}, 1), (ui::Rect{3, 0, 3, 28}))
        << "C# straddles C and D";
}

TEST_F(PianoTest, HitTest) {
    struct Case {
        float x, y;
        int key;
    };
    const ui::Rect r{0, 0, 374, 40}; // the black keys reach down to 27
    // At x 370 lies white key 74, the last of the 75. At x 19 the point is in the gap before G
    // (20), where F# covers it.
    for (const Case& c : {
             Case{0, 30, 0},     // C below the black keys
             Case{5, 30, 2},     // D
             Case{5, 10, 1},     // the left edge of D in the black zone is C#
             Case{3, 10, 1},     // the right edge of C too
             Case{2, 10, 0},     // the middle of C
             Case{15, 10, 5},    // F has no black key on its left
             Case{19, 10, 6},    // G's left edge is F#
             Case{-1, 10, 0},    // half the gap left of the first key still hits it
             Case{-2, 10, -1},   // left of the keyboard
             Case{0, -1, -1},    // above it
             Case{0, 100, 0},    // below the keys still hits the white key
             Case{370, 30, 127}, // G9, the last key
             Case{375, 30, -1},  // beyond it
         })
        EXPECT_EQ(ctrl.piano().hitTest(r, {c.x, c.y}), c.key) << c.x << "," << c.y;

    Piano& piano = ctrl.piano();
    piano.setActiveRange(10, 20);
    EXPECT_EQ(piano.hitTest(r, {0, 30}), -1) << "outside the active range";
}

TEST_F(PianoTest, AFirstKeyThatIsNoCIsDrawnFromTheCBelow) {
    // Key 26 is a D, so the layout starts at C, 24, and D lies one step of 5 further right. The
    // added C takes up space but can't be hit.
    const Piano piano(ctrl, 26, 40);
    EXPECT_EQ(piano.first(), 24);
    EXPECT_EQ(piano.activeLow(), 26);
    EXPECT_EQ(piano.whitePos(26), 5) << "D is the second white key";
    EXPECT_EQ(piano.hitTest({0, 0, 100, 40}, {0, 30}), -1) << "the C below is inactive";
    EXPECT_EQ(piano.hitTest({0, 0, 100, 40}, {5, 30}), 26);
    EXPECT_EQ(piano.hitTest({0, 0, 100, 40}, {200, 30}), -1) << "beyond the last key";
}

TEST_F(PianoTest, InvalidKeysAreIgnored) {
    Piano& piano = ctrl.piano();
    for (int key : {-1, 128, 1000}) {
        piano.setKeyVelocity(key, 5);
        piano.selectKey(key);
        piano.setKeyData(key, 0, 1);
        EXPECT_EQ(piano.keyVelocity(key), -1);
        EXPECT_FALSE(piano.isKeySelected(key));
    }
    EXPECT_EQ(Piano::whiteKeyToKey(75), -1);
    EXPECT_EQ(Piano::whiteKeyToKey(-1), -1);
    // No expectation follows: drawing must simply get through a key whose data has no colour.
    piano.setKeyData(60, 5, 1); // no colour for index 5
    RecordingPainter recorder;
    ctrl.draw(recorder.painter(), ctrl.localRect());
}

TEST_F(PianoTest, VelocityGrowsDownTheKey) {
    // A press at the very top must give at least 1, because velocity 0 would stop the key instead
    // of playing it.
    EXPECT_EQ(ctrl.calcVelocity(0, 0), 1) << "the top";
    EXPECT_EQ(ctrl.calcVelocity(0, 20), 50) << "trunc(20 x 128 / 50.4)";
    EXPECT_EQ(ctrl.calcVelocity(0, 41), 104) << "the bottom stays below 107";
    EXPECT_GT(ctrl.calcVelocity(1, 20), ctrl.calcVelocity(0, 20)) << "a black key is shorter";
}

TEST_F(PianoTest, AClickPlaysAndTheReleaseStopsAndReports) {
    click(0, 20);
    EXPECT_EQ(notes, (Notes{{0, 50}, {0, 0}}));
    EXPECT_EQ(released, std::vector<int>{0});
    notes.clear();
    // Marks D as already sounding, so the press has to send its stop before the new note. Its
    // velocity is trunc(30 x 128 / 50.4) = 76.
    ctrl.piano().setKeyVelocity(2, 100);
    ctrl.onMouseDown(MouseEvent{.button = 1, .x = 5, .y = 30});
    EXPECT_EQ(notes, (Notes{{2, 0}, {2, 76}})) << "a sounding key is stopped first";
    ctrl.onMouseUp(MouseEvent{.button = 1, .x = -20, .y = 30});
    EXPECT_EQ(released, std::vector<int>{0}) << "no key under the release";
}

TEST_F(PianoTest, DraggingGlidesFromKeyToKey) {
    ctrl.onMouseDown(MouseEvent{.button = 1, .x = 0, .y = 30});
    notes.clear();
    ctrl.onMouseMove(MouseEvent{.x = 7, .y = 20});
    EXPECT_EQ(notes, (Notes{{0, 0}, {2, 50}})) << "C stops, D starts at its height";
    notes.clear();
    ctrl.onMouseMove(MouseEvent{.x = 8, .y = 35});
    EXPECT_EQ(notes, Notes{}) << "the same key again";
    // The stop goes to D, the key that sounds, while the release reports the key at x 12, so the
    // two signals name different keys here.
    ctrl.onMouseUp(MouseEvent{.button = 1, .x = 12, .y = 35});
    EXPECT_EQ(notes, (Notes{{2, 0}}));
    EXPECT_EQ(released, std::vector<int>{4}) << "the key under the pointer, E";
}

TEST_F(PianoTest, ShiftSelectsARangeAndControlTogglesKeys) {
    ctrl.setSelectionMode(true);
    // A plain click selects nothing but makes 12 the current key, from which the Shift-click then
    // extends up to 16.
    click(36, 30);                     // C0, 12
    click(46, 30, ui::kModifierShift); // E0, 16
    EXPECT_EQ(ctrl.piano().selectedKeys(), (std::vector<int>{12, 13, 14, 15, 16}));
    click(36, 30);
    EXPECT_EQ(ctrl.piano().selectedKeys(), std::vector<int>{}) << "a plain click clears";
    click(56, 30, ui::kModifierCtrl); // G0, 19
    EXPECT_EQ(ctrl.piano().selectedKeys(), (std::vector<int>{12, 19}))
        << "the current key joins the first Control-click";
    // Control on a selected key takes it out again and leaves the others.
    click(56, 30, ui::kModifierCtrl);
    EXPECT_EQ(ctrl.piano().selectedKeys(), std::vector<int>{12});
    click(36, 30, ui::kModifierAlt);
    EXPECT_EQ(ctrl.piano().selectedKeys(), std::vector<int>{12}) << "another modifier keeps it";
}

TEST_F(PianoTest, DrawingLaysTheLayersInOrder) {
    Piano& piano = ctrl.piano();
    // Index 1 gets its colours before index 0, so the expected order shows that the layers follow
    // the index and not the order of these calls.
    piano.setDataColors(1, Color::fromRgb(0, 0, 200), Color::fromRgb(0, 0, 100));
    piano.setDataColors(0, Color::fromRgb(0, 200, 0), Color::fromRgb(0, 100, 0));
    piano.setKeyData(0, 0, 1);
    piano.setKeyData(0, 1, 1);
    piano.selectKey(0);
    RecordingPainter recorder;
    ctrl.draw(recorder.painter(), ctrl.localRect());
    // The fills at x 0 with width 4 are those of the first C. From the bottom up they are the key
    // itself, data 0, data 1 and the translucent selection, which must come last to tint all of
    // them.
    std::vector<Color> onC;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "fill" && call.shape == "rect" && call.values[0] == 0 && call.values[2] == 4)
            onC.push_back(std::get<ui::ColorBrush>(call.paint).color);
    EXPECT_EQ(onC, (std::vector<Color>{Color::fromRgb(255, 255, 224), Color::fromRgb(0, 200, 0),
                                       Color::fromRgb(0, 0, 200), Color::fromRgb(0, 0, 0, 36)}));
}

} // namespace
} // namespace kvtest
