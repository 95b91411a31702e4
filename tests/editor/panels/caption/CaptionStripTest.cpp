/*
 * Clicks, drags and paints the caption strips of a tabbed panel with five rows, and checks the
 * selection, the focus, the drop marker and what reaches the hub. A press changes the selection at
 * once, but reports of a menu, a double click or a drop are posted and run later, so reported()
 * pumps the queue before it reads the hub's log. The painting tests draw a strip into a recorder
 * under the 3D theme and compare the recorded calls with the strip's colour settings.
 */
#include "FakeTabPanel.h"
#include "support/QueuePump.h"
#include "support/controls/ControlRig.h"
#include "support/ui/RecordingPainter.h"
#include "ui/platform/PlatformServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Log = std::vector<std::string>;
using Rows = std::vector<int>;

class CaptionStripTest : public testing::Test {
protected:
    CaptionStripTest() { rig.window.showWindow(true); }

    // The modifiers stay held until the next call, so a test that goes on with plain clicks has to
    // call hold(0).
    void hold(int modifiers) { rig.app.services().modifiers = modifiers; }
    // A press of the button on row i's strip, as the window hands it over; a right press is
    // followed by the context menu, as on the platform.
    void click(int i, int button = 1) {
        MidiCaptionCtrl& strip = tabs->strip(i);
        MouseEvent event;
        event.button = button;
        event.x = 3;
        event.y = 4;
        strip.onMouseDown(event);
        if (button == 2)
            strip.onContextMenu(event);
    }
    // What the strips reported to the hub once the posted calls ran (the focus notices of the
    // rows' controls left out).
    Log reported() {
        // A posted report is not in the hub's log until the queue has run. Reading the log empties
        // it, so each call gives only what came since the last one.
        PumpOnce();
        Log out;
        for (std::string& entry : rig.hub.take())
            if (entry != "focus")
                out.push_back(std::move(entry));
        return out;
    }

    // The order matters: the tabbed panel is built with the rig's window, so the rig has to be
    // made first and, as members go in reverse order, destroyed last.
    ControlRig rig;
    std::unique_ptr<FakeTabPanel> tabs = std::make_unique<FakeTabPanel>(rig.window, 5);
};

struct GestureCase {
    const char* name;
    Rows selected; // before the click, in selection order
    int focused;   // the row holding the focus before the click, -1 for none
    int modifiers;
    int button;
    int row;
    Rows expected;
    Log reports;
};

class CaptionGesture : public CaptionStripTest, public testing::WithParamInterface<GestureCase> {};

// The order of the selection counts in the comparison: a Control click on row 2 with {4} selected
// gives {4, 2}, not {2, 4}.
TEST_P(CaptionGesture, ChangesTheTabbedPanelsSelectionAndFocusesTheRow) {
    const GestureCase& c = GetParam();
    tabs->select(c.selected);
    tabs->focusRow(c.focused);
    hold(c.modifiers);
    click(c.row, c.button);
    EXPECT_EQ(tabs->selected(), c.expected);
    EXPECT_EQ(tabs->focusedIndex(), c.row) << "the clicked row takes the focus";
    EXPECT_EQ(reported(), c.reports);
}

constexpr int kCtrl = ui::kModifierCtrl;
constexpr int kAlt = ui::kModifierAlt;
constexpr int kShift = ui::kModifierShift;

// Control on an empty selection first takes in the focused row, or row 0 if none has the focus,
// and then the clicked one: focus 1 and click 3 give {1, 3}. Shift replaces the old {4} by the run
// between the focused row 2 and the clicked row 0, in index order. The lambda's result becomes
// part of the test's name, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Clicks, CaptionGesture,
    testing::Values(
        GestureCase{"PlainClearsTheSelection", {1, 3}, 1, 0, 1, 2, {}, {}},
        GestureCase{"OptionAloneKeepsIt", {1, 3}, 1, kAlt, 1, 2, {1, 3}, {}},
        GestureCase{"ControlSelectsTheFocusedRowAsAnchorAndTheRow", {}, 1, kCtrl, 1, 3, {1, 3}, {}},
        GestureCase{"ControlWithoutFocusTakesTheFirstRowAsAnchor", {}, -1, kCtrl, 1, 3, {0, 3}, {}},
        GestureCase{"ControlOnTheAnchorSelectsItAlone", {}, 1, kCtrl, 1, 1, {1}, {}},
        GestureCase{"ControlAgainRemovesTheRow", {1, 3}, 1, kCtrl, 1, 3, {1}, {}},
        GestureCase{"ControlWithASelectionHasNoAnchor", {4}, 1, kCtrl, 1, 2, {4, 2}, {}},
        GestureCase{"ShiftSelectsFromTheFocusedRow", {4}, 2, kShift, 1, 0, {0, 1, 2}, {}},
        GestureCase{"ShiftWinsOverControl", {4}, 2, kShift | kCtrl, 1, 0, {0, 1, 2}, {}},
        GestureCase{"RightOnASelectedRowKeepsTheSelection", {1, 3}, 1, 0, 2, 3, {1, 3}, {"menu"}},
        GestureCase{"RightOnAnotherRowClearsItFirst", {1, 3}, 1, 0, 2, 2, {}, {"menu"}}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(CaptionStripTest, TheMenuAndTheDoubleClickNameTheRow) {
    click(3, 2);
    EXPECT_EQ(reported(), Log{"menu"});
    // The row is cast to the IPanel base so that its address is compared as the hub recorded it.
    EXPECT_EQ(rig.hub.reportedPanel, static_cast<IPanel*>(&tabs->row(3)));

    MouseEvent twice;
    twice.button = 1;
    tabs->strip(2).onMouseDoubleClick(twice);
    EXPECT_EQ(reported(), Log{"double click"});
    EXPECT_EQ(rig.hub.reportedPanel, static_cast<IPanel*>(&tabs->row(2)));

    // Two double clicks that must go unreported, one with Control held and one with the right
    // button, share the single read of the log below.
    hold(kCtrl);
    tabs->strip(2).onMouseDoubleClick(twice);
    hold(0);
    twice.button = 2;
    tabs->strip(2).onMouseDoubleClick(twice);
    EXPECT_EQ(reported(), Log{}) << "only a plain left double click";
}

TEST_F(CaptionStripTest, ATabbedPanelsOwnTitleBarOnlyMovesTheFocus) {
    // This strip belongs to the tabbed panel itself and not to one of its rows, so it gets null
    // from tabRows and has no selection to change.
    MidiCaptionCtrl title(tabs.get());
    title.setText("Parts");
    tabs->select({1, 3});
    MouseEvent event;
    event.button = 1;
    title.onMouseDown(event);
    title.onContextMenu(event);
    title.onMouseDoubleClick(event);
    EXPECT_EQ(tabs->selected(), (Rows{1, 3}));
    EXPECT_EQ(reported(), Log{});
    EXPECT_EQ(title.tabRows(), nullptr);
}

TEST_F(CaptionStripTest, APanelsTitleIsItsStripsTextAndNothingWithoutOne) {
    Panel panel(rig.window, ui::Vertical);
    // A panel without a strip has no place to keep a title: this one is lost and has to be set
    // again once the strip is there.
    panel.setTitle("Zones");
    EXPECT_EQ(panel.title(), "");
    MidiCaptionCtrl strip(&panel);
    panel.setCaptionStrip(&strip);
    panel.setTitle("Zones");
    EXPECT_EQ(panel.title(), "Zones");
    EXPECT_EQ(strip.text(), "Zones");
    // strip is declared after panel and so is destroyed before it. Taking it out first keeps the
    // panel from pointing to a strip that is gone.
    panel.setCaptionStrip(nullptr);
}

TEST_F(CaptionStripTest, AStripOutsideATabbedPanelStartsNoDrag) {
    Panel alone(rig.window, ui::Horizontal);
    MidiCaptionCtrl strip(&alone);
    // Dragging is allowed on the strip, so the flag cannot be what stops the drag; the tabbed
    // panel is what is lacking.
    strip.setDraggable(true);
    MouseEvent event;
    event.button = 1;
    strip.onMouseDown(event);
    strip.onDragBegin(event);
    EXPECT_FALSE(event.handled);
    EXPECT_TRUE(rig.app.platform().backend(rig.window).drags.empty());
}

// A drag from row from's strip: begun, moved to a point that the tabbed panel answers with the
// place, then dropped. True when the drop was taken.
class CaptionDrag : public CaptionStripTest {
protected:
    bool drag(int from, ITabRows::DropPlace place) {
        MidiCaptionCtrl& strip = tabs->strip(from);
        MouseEvent press;
        press.button = 1;
        press.x = 4;
        press.y = 6;
        strip.onDragBegin(press);
        EXPECT_TRUE(press.handled);
        // The place has to be set before the move, because the strip asks the tabbed panel for it
        // while the drag moves. The drop event is given no point, so the drop goes by the place
        // that the move found.
        tabs->place = place;
        DragEvent move;
        move.x = 10;
        move.y = 40;
        strip.onDragMove(move);
        DropEvent drop;
        strip.onDrop(drop);
        strip.onDragEnd();
        return drop.handled;
    }
    // The marker is drawn by this function of the window; an empty one means that no marker is
    // showing.
    const std::function<void(ui::Painter&, ui::Rect)>& overlay() {
        return rig.window.priv().overlay;
    }
};

// Row 2 is pressed while rows 4 and 1 are selected, so the selected two go and the pressed one
// stays. They were selected as 4, 1 but are carried as 1, 4. The image is 44 high for two captions
// of 22, and its offset is the point of the press.
TEST_F(CaptionDrag, TheSelectedRowsGoInIndexOrderAndTheDropIsReported) {
    tabs->select({4, 1});
    EXPECT_TRUE(drag(2, {0, {0, 0, 200, 22}}));
    EXPECT_EQ(tabs->strip(2).draggedRows(), (std::vector<int>{1, 4})) << "not row 2";
    const auto& drags = rig.app.platform().backend(rig.window).drags;
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].imageSize, (ui::Size{25, 44})) << "two captions stacked";
    EXPECT_EQ(drags[0].offset, (ui::Point{4, 6}));
    EXPECT_EQ(tabs->selected(), Rows{}) << "cleared by the drop";
    EXPECT_EQ(reported(), Log{"drop 1,4 at 0"});
    EXPECT_EQ(rig.hub.droppedOn, tabs.get());
}

// With no selection the pressed row goes alone. Place 2 is where it already lies, so the drop is
// taken but there is no move to report.
TEST_F(CaptionDrag, ARowDroppedOnItsOwnPlaceReportsNothing) {
    EXPECT_TRUE(drag(2, {2, {0, 50, 200, 22}}));
    EXPECT_EQ(tabs->strip(2).draggedRows(), (std::vector<int>{2}));
    EXPECT_EQ(reported(), Log{});
}

TEST_F(CaptionDrag, ADropOutsideEveryRowIsNotTaken) {
    tabs->select({1});
    // An empty place stands for no row. Such a drop is refused and, unlike one that is taken,
    // leaves the selection as it was.
    EXPECT_FALSE(drag(3, {}));
    EXPECT_EQ(tabs->selected(), Rows{1});
    EXPECT_EQ(reported(), Log{});
    EXPECT_FALSE(overlay());
}

TEST_F(CaptionDrag, ANonDraggableStripStartsNone) {
    tabs->strip(1).setDraggable(false);
    MouseEvent press;
    press.button = 1;
    tabs->strip(1).onDragBegin(press);
    EXPECT_FALSE(press.handled);
    EXPECT_TRUE(rig.app.platform().backend(rig.window).drags.empty());
}

TEST_F(CaptionDrag, ADragThatCannotStartLeavesTheWindowFreeForAnother) {
    // The fake platform refuses the drag here, and the strip must then leave the press unhandled
    // as if no drag had been asked for.
    rig.app.platform().backend(rig.window).dragStarts = false;
    MouseEvent press;
    press.button = 1;
    tabs->strip(1).onDragBegin(press);
    EXPECT_FALSE(press.handled);
}

TEST_F(CaptionDrag, TheMarkerLiesInTheGapAboveTheRowFoundAndGoesWithTheDrag) {
    // drag() runs through to the end, so the steps are done by hand here to look at the marker
    // while the drag is still on.
    MidiCaptionCtrl& strip = tabs->strip(1);
    MouseEvent press;
    press.button = 1;
    strip.onDragBegin(press);
    tabs->place = {3, {10, 75, 200, 22}};
    DragEvent move;
    move.x = 7;
    move.y = 60;
    strip.onDragMove(move);
    ASSERT_EQ(tabs->asked.size(), 1u);
    // The move comes in the strip's coordinates but the rows are asked in the window's, and the
    // way from one to the other goes over the screen.
    EXPECT_EQ(tabs->asked[0], rig.window.fromScreen(strip.toScreen(ui::Point{7, 60})));
    EXPECT_EQ(strip.dropIndex(), 3);
    ASSERT_TRUE(overlay());

    RecordingPainter recorder;
    // For the row at 10, 75 and 200 wide, x is 10 - 5 and the width 200 + 2 * 5. The gap of three
    // units starts at 75 - 3 = 72, so one unit in from each edge leaves a line at 73, one unit
    // high.
    overlay()(recorder.painter(), {});
    ASSERT_EQ(recorder.calls().size(), 1u);
    // 5 units wider than the row each side; one unit in from each row's edge of the 3-unit gap.
    EXPECT_EQ(recorder.calls()[0].describe(), "fill rect 5 73 210 1");
    EXPECT_EQ(recorder.calls()[0].paint,
              ui::Brush(ui::ColorBrush{strip.colorSettings().panelColor().brighter(0.3)}));

    tabs->place = {};
    strip.onDragMove(move);
    EXPECT_FALSE(overlay()) << "off every row the marker goes";
    tabs->place = {3, {10, 75, 200, 22}};
    strip.onDragMove(move);
    strip.onDragEnd();
    EXPECT_FALSE(overlay()) << "and with the end of the drag";
}

TEST_F(CaptionStripTest, PostedReportsAreDroppedWhenTheRowsHaveGone) {
    tabs->select({4, 1});
    // The right press on row 3, which is not selected, clears the selection, so the drag below
    // carries row 2 alone. Its drop at 0 is a real move and would be reported; a drop at its own
    // place would be silent and prove nothing.
    click(3, 2);
    MouseEvent twice;
    twice.button = 1;
    tabs->strip(1).onMouseDoubleClick(twice);
    MidiCaptionCtrl& strip = tabs->strip(2);
    MouseEvent press;
    press.button = 1;
    strip.onDragBegin(press);
    tabs->place = {0, {0, 0, 200, 22}};
    strip.onDragMove(DragEvent{});
    strip.onDrop(DropEvent{});
    strip.onDragEnd();
    // A menu, a double click and a drop are waiting in the queue now, and the rows they name go
    // with the panel. The pump in reported() must find them without effect. The reference strip is
    // not to be used from here on.
    tabs.reset();
    EXPECT_EQ(reported(), Log{});
}

TEST_F(CaptionStripTest, HeightsOfARowCaptionAndATitleBar) {
    EXPECT_EQ(tabs->strip(0).defaultHeight(), 22);
    tabs->strip(0).setText("");
    EXPECT_EQ(tabs->strip(0).defaultHeight(), 22) << "whatever its text";
    MidiCaptionCtrl title(tabs.get());
    title.setText("Parts");
    // A title bar goes by its text, unlike a row's caption: 25 high with one, and 25 / 5 = 5
    // without.
    EXPECT_EQ(title.defaultHeight(), 25);
    title.setText("");
    EXPECT_EQ(title.defaultHeight(), 5) << "a fifth";
}

// The strip painted in the 3D look: the background's fills and the texts.
struct Painted {
    std::vector<PaintCall> fills;
    std::vector<PaintCall> texts;
};

class CaptionPainting : public CaptionStripTest {
protected:
    // Sets the theme before drawing, since the fills and the embossing checked by the tests are
    // those of the 3D look. Calls of other kinds are left out, so the counts in the tests cover
    // fills and texts alone.
    Painted paint(MidiCaptionCtrl& strip) {
        rig.app.app().setTheme(ui::ThreeDTheme);
        RecordingPainter recorder;
        strip.draw(recorder.painter(), {0, 0, 25, 22});
        Painted out;
        for (const PaintCall& call : recorder.calls()) {
            if (call.op == "fill")
                out.fills.push_back(call);
            if (call.op == "text")
                out.texts.push_back(call);
        }
        return out;
    }
    const ui::ColorSettings& cs() { return tabs->strip(0).colorSettings(); }
};

TEST_F(CaptionPainting, ARowCaptionIsBoldAndEmbossedOnTheCaptionColour) {
    MidiCaptionCtrl& strip = tabs->strip(0);
    const Painted p = paint(strip);
    ASSERT_EQ(p.fills.size(), 1u);
    EXPECT_EQ(p.fills[0].paint, ui::Brush(ui::ColorBrush{cs().captionColor()}));
    ASSERT_EQ(p.texts.size(), 2u) << "embossed: shadow and text";
    // The shadow is drawn first and the lettering over it, so index 1 is the text itself. Its
    // weight is 300 above that of the strip's font.
    EXPECT_EQ(p.texts[1].text, "1");
    EXPECT_EQ(p.texts[1].run.color, cs().captionTextColor());
    EXPECT_EQ(p.texts[1].run.font.weight, strip.font().weight + 300);
    EXPECT_EQ(p.texts[1].run.align, uint32_t(ui::TextHCenter));
}

// The expected colours are functions and not values, because the table is built before there is a
// strip to ask. The test calls them with the settings of the strip it paints.
struct StateCase {
    const char* name;
    bool selected;
    bool grayed;
    bool deleted;
    Color (*background)(const ui::ColorSettings&);
    Color (*text)(const ui::ColorSettings&);
    bool embossed;
};

Color Caption(const ui::ColorSettings& cs) {
    return cs.captionColor();
}
Color CaptionText(const ui::ColorSettings& cs) {
    return cs.captionTextColor();
}

class CaptionState : public CaptionPainting, public testing::WithParamInterface<StateCase> {};

TEST_P(CaptionState, ColoursTheRowCaption) {
    const StateCase& c = GetParam();
    if (c.selected)
        tabs->select({0});
    tabs->row(0).setGrayed(c.grayed);
    tabs->row(0).setDeleted(c.deleted);
    const Painted p = paint(tabs->strip(0));
    ASSERT_EQ(p.fills.size(), 1u);
    EXPECT_EQ(p.fills[0].paint, ui::Brush(ui::ColorBrush{c.background(cs())}));
    ASSERT_EQ(p.texts.size(), c.embossed ? 2u : 1u);
    // The last text is the lettering in both forms: it follows the shadow when embossed and stands
    // alone when not.
    EXPECT_EQ(p.texts.back().run.color, c.text(cs()));
}

// The bar and the text are chosen apart. A row both selected and deleted gets the selected bar,
// but its text keeps the mix with the deleted colour and is not embossed.
INSTANTIATE_TEST_SUITE_P(
    States, CaptionState,
    testing::Values(
        StateCase{"SelectedAtSixtyPercent", true, false, false,
                  [](const ui::ColorSettings& cs) { return cs.captionColor().brighter(0.6); },
                  CaptionText, true},
        StateCase{"GrayedInactive", false, true, false,
                  [](const ui::ColorSettings& cs) { return cs.inactiveCaptionColor(); },
                  [](const ui::ColorSettings& cs) {
                      return MergeColors(cs.captionTextColor().saturated(0.55f),
                                         cs.inactiveCaptionColor(), 0.55f);
                  },
                  false},
        StateCase{"DeletedInTheDeletedColours", false, false, true,
                  [](const ui::ColorSettings& cs) { return cs.deletedCaptionColor(); },
                  [](const ui::ColorSettings& cs) {
                      return MergeColors(cs.captionTextColor().saturated(0.55f),
                                         cs.deletedCaptionColor(), 0.55f);
                  },
                  false},
        StateCase{"SelectedWinsOverDeletedForTheBar", true, false, true,
                  [](const ui::ColorSettings& cs) { return cs.captionColor().brighter(0.6); },
                  [](const ui::ColorSettings& cs) {
                      return MergeColors(cs.captionTextColor().saturated(0.55f),
                                         cs.deletedCaptionColor(), 0.55f);
                  },
                  false},
        StateCase{"Plain", false, false, false, Caption, CaptionText, true}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(CaptionPainting, ACircleIsFilledInTheInactiveColourAndTheHoverLightensIt) {
    MidiCaptionCtrl& strip = tabs->strip(0);
    strip.setCircle(true);
    Painted p = paint(strip);
    ASSERT_EQ(p.fills.size(), 1u);
    EXPECT_EQ(p.fills[0].shape, "ellipse");
    // The circle is 21 across in an area of 25 by 22, so its left edge is at (25 - 21) / 2 = 2 and
    // its top at (22 - 21) / 2 = 0.5.
    EXPECT_EQ(p.fills[0].values, (std::vector<float>{2, 0.5f, 21, 21})) << "centred, r = 10.5";
    EXPECT_EQ(p.fills[0].paint, ui::Brush(ui::ColorBrush{cs().inactiveCaptionColor()}));
    EXPECT_EQ(p.texts.size(), 2u) << "still lit: embossed";

    // The hover is set in the window directly, without a mouse move, so the second paint differs
    // from the first by the hover alone.
    rig.window.priv().hoverWidget = &strip;
    p = paint(strip);
    ASSERT_EQ(p.fills.size(), 1u);
    EXPECT_EQ(p.fills[0].paint,
              ui::Brush(ui::ColorBrush{cs().inactiveCaptionColor().brighter(0.9)}));
}

TEST_F(CaptionPainting, ATitleBarIsTheThemesCaptionWithItsTextLeftAndIndented) {
    MidiCaptionCtrl title(tabs.get());
    title.setText("Parts");
    rig.app.app().setTheme(ui::ThreeDTheme);
    // paint() draws at a row caption's size and drops the clips, so the calls are read here. Each
    // text is given the values of the last clip before it, which is the area it was drawn in: it
    // starts at cut and is 200 - cut wide.
    RecordingPainter recorder;
    title.draw(recorder.painter(), {0, 0, 200, 25});
    std::vector<float> area;
    std::vector<PaintCall> texts;
    for (const PaintCall& call : recorder.calls()) {
        if (call.op == "clip")
            area = call.values;
        if (call.op == "text") {
            texts.push_back(call);
            texts.back().values = area;
        }
    }
    ASSERT_FALSE(texts.empty());
    const float cut = float(title.uixMetric(ui::Scaler::UixMetrics(4))) + 1;
    EXPECT_EQ(texts.back().values, (std::vector<float>{cut, 0, 200 - cut, 25}));
    EXPECT_EQ(texts.back().run.align, uint32_t(ui::TextLeft));
    EXPECT_EQ(texts.back().run.color, cs().captionTextColor());
}

} // namespace
} // namespace kvtest
