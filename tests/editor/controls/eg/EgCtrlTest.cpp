/*
 * Exercises an envelope control built from a text of nodes, each with a name, a label, a time and
 * a level, by keys, mouse, menu, clipboard and received data. Changes go to the device by address,
 * are clamped to the value's range and are reported to the panel under an index of twice the node
 * number, plus one for a level. Replayed changes use the same index. As with the other logs of the
 * rig, reading sent() or take() empties it. The clipboard is static and shared by all envelope
 * controls, and several tests count on finding it empty.
 */
#include "EgFixture.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <climits>
#include <cmath>
#include <vector>

namespace kvtest {
namespace {

// One node with its time at 0x501210 and its level at 0x501211.
constexpr const char* kOneNode = "n;N;address=501210;address=501211";

KeyEvent Key(int key) {
    return KeyEvent{.key = key};
}

// Drops any fraction, because mouse events carry whole pixels.
MouseEvent At(ui::Point p) {
    return MouseEvent{.button = 1, .x = int(p.x), .y = int(p.y)};
}

TEST_F(EgTest, UpAtMaxSendsMaxAgainAsksForItAndReportsTheRequestedValue) {
    MidiEgCtrl& e = eg(kOneNode);
    rig.receive(e, 0x501211, 127);
    // Arrows act on the selected node, and nothing is selected at first, so Space has to come
    // before them.
    e.onKeyDown(Key(' '));
    ASSERT_EQ(e.selected(), 0);
    e.onKeyDown(Key(ui::Key_Up));
    EXPECT_EQ(e.nodes()[0].level.value, 127);
    EXPECT_EQ(rig.sent(), (Log{"change 501211 7F", "request 501211"}));
    // 128 is the requested 127 + 1, reported before clamping, while the parameter notice carries
    // the 127 that was set. The trailing 1 is the index of node 0's level.
    EXPECT_EQ(rig.panel.take(), (Log{"changed Env 128 1", "param 501211 127"}));
}

// Adding 1 to INT_MAX or taking 1 from INT_MIN overflows a signed int, which is undefined in C++,
// so the step must be limited before the arithmetic. A size of 5 gives 35 data bits, enough for
// all 32.
TEST_F(EgTest, ArrowsAtTheEndsOfTheWholeIntStayThere) {
    MidiEgCtrl& e = eg("n;N;address=501210 size=5 min=0x80000000 max=0x7fffffff;"
                       "address=501218 size=5 min=0x80000000 max=0x7fffffff");
    e.onKeyDown(Key(' '));
    ASSERT_EQ(e.selected(), 0);
    struct Row {
        int key;
        int start;
    };
    for (const Row& row : {Row{ui::Key_Right, INT_MAX}, Row{ui::Key_Left, INT_MIN},
                           Row{ui::Key_Up, INT_MAX}, Row{ui::Key_Down, INT_MIN}}) {
        const bool level = row.key == ui::Key_Up || row.key == ui::Key_Down;
        level ? e.changeLevel(0, row.start, false) : e.changeTime(0, row.start, false);
        e.onKeyDown(Key(row.key));
        const EgValue& v = level ? e.nodes()[0].level : e.nodes()[0].time;
        EXPECT_EQ(v.value, row.start) << row.key;
    }
}

TEST_F(EgTest, ArrowsNudgeTheSelectedNodesAdjustableValues) {
    // The first node's level has only a fixed default and no address, so Up on that node must do
    // nothing. Left takes its time from 40 to 39, which is 0x27.
    MidiEgCtrl& e = eg("a;A;address=501210;adjust=0 default=5|b;B;address=501214;address=501215");
    rig.receive(e, 0x501210, 40);
    rig.receive(e, 0x501214, 7);
    rig.receive(e, 0x501215, 9);
    e.onKeyDown(Key(ui::Key_Right));
    EXPECT_EQ(rig.sent(), Log{}) << "no node selected";
    e.onKeyDown(Key(' '));
    e.onKeyDown(Key(ui::Key_Left));
    e.onKeyDown(Key(ui::Key_Up));
    EXPECT_EQ(rig.sent(), (Log{"change 501210 27", "request 501210"}))
        << "the first node's level cannot be adjusted";
    e.onKeyDown(Key(' '));
    ASSERT_EQ(e.selected(), 1);
    e.onKeyDown(Key(ui::Key_Down));
    EXPECT_EQ(rig.sent(), (Log{"change 501215 08", "request 501215"}));
    rig.panel.take();
    // The modifier state is read from the platform services and not from the key event, so it is
    // set there.
    rig.app.services().modifiers = ui::kModifierShift;
    e.onKeyDown(Key(ui::Key_Down));
    EXPECT_EQ(rig.sent(), Log{}) << "a modifier keeps the arrows out";
    EXPECT_EQ(rig.panel.take(), Log{});
}

TEST_F(EgTest, ChangesAreReportedByTheFirstNodeOfTheSameName) {
    MidiEgCtrl& e = eg("x;A;address=501210;|y;B;address=501214;|x;C;address=501218;");
    // Node 2 shares the name "x" with node 0, so the change is reported with index 0 instead of 4,
    // although the data goes to node 2's own address. Node 1 has a name of its own and reports 2 ×
    // 1 = 2.
    e.changeTime(2, 5, false);
    EXPECT_EQ(rig.sent(), Log{"change 501218 05"}) << "no request asked for";
    EXPECT_EQ(rig.panel.take(), (Log{"changed Env 5 0", "param 501218 5"}));
    e.changeTime(1, 200, true);
    EXPECT_EQ(rig.panel.take(), (Log{"changed Env 200 2", "param 501214 127"}))
        << "the given value is reported, the clamped one is set";
}

TEST_F(EgTest, AnInvertedValueSendsItsMirrorAndReadsItBack) {
    MidiEgCtrl& e = eg("n;N;address=501210 max=100 inv=1;");
    // The data sent is the maximum less the value: 100 - 30 = 70, or 0x46. Reading 90 back gives
    // 10 in the same way, and 120 would give -20, which is clamped to 0.
    e.changeTime(0, 30, true);
    EXPECT_EQ(rig.sent(), (Log{"change 501210 46", "request 501210"}));
    EXPECT_EQ(rig.panel.take(), (Log{"changed Env 30 0", "param 501210 30"}));
    rig.receive(e, 0x501210, 90);
    EXPECT_EQ(e.nodes()[0].time.value, 10);
    rig.receive(e, 0x501210, 120);
    EXPECT_EQ(e.nodes()[0].time.value, 0) << "clamped";
    // This call passes a value, not device data, so it is not mirrored.
    e.onSynthParamChanged(0x501210, 25);
    EXPECT_EQ(e.nodes()[0].time.value, 25) << "taken as it stands";
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(EgTest, AnInvertedValueAtTheIntLimitsSendsOnlyDataThatFitsAndClampsWhatComesBack) {
    // Over the whole int, the mirror of the lowest value lies past the data word.
    MidiEgCtrl& whole = eg("n;N;address=501210 size=4 min=0x80000000 max=0x7fffffff inv=1;");
    // Maximum less minimum is 0xFFFFFFFF here, but four data bytes of seven bits hold only 28
    // bits. The value is still set and requested; just the data message is left out.
    whole.changeTime(0, INT_MIN, true);
    EXPECT_EQ(rig.sent(), Log{"request 501210"}) << "no data";
    EXPECT_EQ(whole.nodes()[0].time.value, INT_MIN);
    // Five below the maximum mirrors to 5, which fits.
    whole.changeTime(0, INT_MAX - 5, false);
    EXPECT_EQ(rig.sent(), Log{"change 501210 00 00 00 05"});
    // Over a range at the bottom of the int, the mirror of large data lies below the int.
    MidiEgCtrl& low = eg("n;N;address=501214 size=4 min=0x80000000 max=0x80000010 inv=1;");
    // The range is INT_MIN to INT_MIN + 16, so subtracting this data from the maximum in int would
    // overflow. The result has to be clamped to the minimum; data 3 then gives 16 - 3 = 13 above
    // it.
    rig.receive(low, 0x501214, 0x0FFFFFFF, 4);
    EXPECT_EQ(low.nodes()[0].time.value, INT_MIN);
    rig.receive(low, 0x501214, 3, 4);
    EXPECT_EQ(low.nodes()[0].time.value, INT_MIN + 13);
}

TEST_F(EgTest, AValueFromThePianoRedrawsTheEnvelopeAndOtherDataDoesNot) {
    MidiEgCtrl& e = eg(kOneNode);
    // A reference to the live list, so later redraws show up in it. It is cleared because building
    // the control may already have added entries.
    std::vector<ui::Rect>& redrawn = rig.app.platform().backend(rig.window).invalidRects;
    redrawn.clear();
    rig.receive(e, 0x501230, 5);
    EXPECT_EQ(redrawn, std::vector<ui::Rect>{});
    rig.receive(e, 0x501211, 5);
    EXPECT_EQ(redrawn, std::vector<ui::Rect>{e.rect()});
}

TEST_F(EgTest, AValueWithoutAddressIsNeverSentOrChanged) {
    // The time is marked adjustable but has no address, and the missing address decides: it stays
    // unknown for a direct change and for a replayed one, and MidiReceive() asks for the level
    // alone.
    MidiEgCtrl& e = eg("n;N;adjust=1;address=501211");
    e.changeTime(0, 50, true);
    e.performValueChange(50, 0);
    EXPECT_EQ(e.nodes()[0].time.value, -1);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{});
    e.MidiReceive();
    EXPECT_EQ(rig.sent(), Log{"request 501211"});
}

TEST_F(EgTest, AReplayedChangeNamesANodeOrIsIgnored) {
    MidiEgCtrl& e = eg(kOneNode);
    e.performValueChange(3, 1);
    EXPECT_EQ(rig.sent(), (Log{"change 501211 03", "request 501211"}));
    // One node has the indexes 0 and 1, so 2 is the first past the end. A replayed index may come
    // from elsewhere and must be checked before it is used to reach a node.
    for (int index : {2, 3, 99, -1})
        e.performValueChange(7, index);
    EXPECT_EQ(rig.sent(), Log{}) << "indexes past the one node";
    EXPECT_EQ(e.nodes()[0].time.value, -1);
    e.performValueChange(5, 0);
    EXPECT_EQ(rig.sent(), (Log{"change 501210 05", "request 501210"})) << "the first time";
}

TEST_F(EgTest, SpaceCyclesThroughTheAdjustableNodesOnly) {
    MidiEgCtrl& e = eg(kSubNodes);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        e.onKeyDown(Key(' '));
        seen.push_back(e.selected());
    }
    // Nodes 0 and 3 have nothing to adjust and are skipped, and after node 4 the search wraps
    // round to 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 1}));
}

TEST_F(EgTest, SpaceWithoutAnAdjustableNodeKeepsTheSelection) {
    MidiEgCtrl& fixed = eg("a;A|b;B;adjust=0;default=3");
    fixed.onKeyDown(Key(' '));
    EXPECT_EQ(fixed.selected(), -1);
    // With no nodes at all, every handler has to cope with an empty list: no wrap-around by a
    // count of zero and no access to a first node.
    MidiEgCtrl& empty = eg("");
    empty.onKeyDown(Key(' '));
    empty.onKeyDown(Key(ui::Key_Up));
    empty.onMouseDown(At({8, 96}));
    empty.onMouseMove(At({8, 96}));
    empty.onMouseUp(At({8, 96}));
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_EQ(rig.sent(), Log{});
    empty.copy();
    EXPECT_TRUE(MidiEgCtrl::m_clipboard.nodes.empty());
}

TEST_F(EgTest, KnownValuesComeFromDefaultsAndWatchedNeighbours) {
    MidiEgCtrl& e = eg(kSubNodes);
    EXPECT_FALSE(e.allValid());
    rig.receive(e, 0x501218, 10);
    rig.receive(e, 0x501216, 20);
    rig.receive(e, 0x501217, 90);
    EXPECT_FALSE(e.allValid()) << "the release time is still unknown";
    rig.receive(e, 0x501219, 30);
    EXPECT_TRUE(e.allValid());
    e.fixValues();
    // Refers to the control's own nodes, so the last check sees the state after resetValues().
    const auto& n = e.nodes();
    EXPECT_EQ(n[1].level.value, 127);
    EXPECT_EQ(n[3].time.value, 64);
    EXPECT_EQ(n[3].level.value, 90) << "the hold keeps the sustain level";
    EXPECT_EQ(n[4].level.value, 0);
    e.resetValues();
    EXPECT_FALSE(e.allValid());
    EXPECT_EQ(n[1].time.value, -1);
}

TEST_F(EgTest, AFixedTimeSpansTheGraphWidth) {
    MidiEgCtrl& e = eg("a;A;address=501210;address=501211|b;B;address=501214;address=501215", 100);
    rig.receive(e, 0x501214, 50);
    rig.receive(e, 0x501210, 90);
    const ui::Rect graph = e.graphRect();
    EXPECT_EQ(graph.width, 191);
    // With a fixed time of 100, a node's own 50 puts it halfway across. The 90 of the node before
    // it is not added, unlike in the control without a fixed time.
    EXPECT_EQ(e.getDrawPoint(1).x, std::trunc(graph.x + graph.width / 2));
}

TEST_F(EgTest, SegmentTimesAddUp) {
    MidiEgCtrl& e = eg("a;A;address=501210;address=501211|b;B;address=501214;address=501215");
    rig.receive(e, 0x501210, 0);
    rig.receive(e, 0x501214, 127);
    rig.receive(e, 0x501211, 0);
    rig.receive(e, 0x501215, 127);
    EXPECT_EQ(e.getDrawPoint(0), (ui::Point{8, 96}));
    EXPECT_EQ(e.getDrawPoint(1).x, 8 + 191);
    // The level is scaled by 128 steps over a height of 88, so 127 ends just below the top: 96 -
    // 87.3125 is cut to 8.
    EXPECT_EQ(e.getDrawPoint(1).y, std::trunc(96 - 88 * 127 / 128.0));
}

TEST_F(EgTest, EmptyRangesPlaceNodesWithoutDividingByZero) {
    // A time range ending at 0 spans no length; a reversed level range puts the level on the
    // bottom line.
    MidiEgCtrl& e =
        eg("a;A;address=501210 max=0;address=501211 min=5 max=4|b;B;address=501214 max=0;");
    rig.receive(e, 0x501210, 0);
    rig.receive(e, 0x501214, 0);
    rig.receive(e, 0x501211, 5);
    EXPECT_EQ(e.getDrawPoint(0), (ui::Point{8, 96}));
    EXPECT_EQ(e.getDrawPoint(1), (ui::Point{8, 96}));
    RecordingPainter recorder;
    // Painting must get through the same empty ranges; what it paints is not checked.
    e.draw(recorder.painter(), e.localRect());
}

TEST_F(EgTest, ADragMovesTheNodeAndPutsThePointerBackOnIt) {
    MidiEgCtrl& e = eg(kOneNode);
    rig.receive(e, 0x501210, 0);
    rig.receive(e, 0x501211, 0);
    FakeServices& services = rig.app.services();
    // While dragging, the values follow the pointer's place on the whole screen, not the event
    // position, which stays at 0, 0. In the second move, 505 is the middle of 1010 and gives 64,
    // and 5 is at the top edge and gives 127.
    services.screenList = {{{0, 0, 1010, 810}, {0, 0, 1010, 810}}};
    e.onMouseDown(At(e.getDrawPoint(0)));
    EXPECT_EQ(e.selected(), 0);
    EXPECT_TRUE(e.isDragging());
    services.pointer = {100, 100};
    e.onMouseMove(At({0, 0}));
    // Drops the messages of the first move so that the next check sees the second one alone.
    rig.sent();
    services.pointer = {505, 5};
    e.onMouseMove(At({0, 0}));
    EXPECT_EQ(e.nodes()[0].time.value, 64);
    EXPECT_EQ(e.nodes()[0].level.value, 127);
    EXPECT_EQ(rig.sent(), (Log{"change 501210 40", "change 501211 7F"}))
        << "no requests while dragging";
    e.onMouseUp(At({0, 0}));
    EXPECT_FALSE(e.isDragging());
    EXPECT_EQ(e.selected(), 0) << "the selection stays";
    EXPECT_EQ(services.pointer, e.toScreen(e.getDrawPoint(0)));
    // The requests held back during the drag go out once, on release.
    EXPECT_EQ(rig.sent(), (Log{"request 501210", "request 501211"}));
    e.onMouseDown(At({200, 0}));
    EXPECT_EQ(e.selected(), -1) << "a click beside the nodes";
}

TEST_F(EgTest, ThePointingHandShowsOverANode) {
    MidiEgCtrl& e = eg(kOneNode);
    rig.receive(e, 0x501210, 0);
    rig.receive(e, 0x501211, 0);
    auto& cursors = rig.app.services().cursors;
    cursors.clear();
    const ui::Point p = e.getDrawPoint(0);
    // The node answers within 4 pixels in each direction: this point at its corner still hits, and
    // 5 to the side misses.
    e.onMouseMove(At({p.x + 4, p.y - 4}));
    e.onMouseMove(At({p.x + 5, p.y}));
    EXPECT_EQ(cursors, (std::vector{ui::MouseCursor::PointingHand, ui::MouseCursor::Arrow}));
    EXPECT_TRUE(e.hasCursor());
}

TEST_F(EgTest, HoldPastesOntoInitAndAnEmptyLabelNeverTakesAPaste) {
    MidiEgCtrl& source = eg("h;HOLD;address=501210;address=501211 offset=-64|x;;address=501212;");
    rig.receive(source, 0x501210, 127);
    rig.receive(source, 0x501211, 32);
    rig.receive(source, 0x501212, 1);
    source.copy();
    ASSERT_EQ(MidiEgCtrl::m_clipboard.nodes.size(), 1u) << "unlabelled nodes are not copied";
    // The clipboard holds proportions, not raw values, so nodes with different ranges can exchange
    // them. With the offset, level 32 is -32, and over 64 that makes -0.5.
    EXPECT_DOUBLE_EQ(MidiEgCtrl::m_clipboard.nodes[0].level, -0.5);
    rig.sent();
    rig.panel.take();

    MidiEgCtrl& target = eg(
        "i;INIT;address=501214 max=100;address=501215 min=0 max=127 offset=-64|e;;address=501218;");
    // The copied HOLD node finds the INIT node by label. Its full time becomes the target's own
    // maximum of 100 (0x64), and level -0.5 becomes 64 - 32 = 32 (0x20).
    target.paste();
    EXPECT_EQ(target.nodes()[0].time.value, 100);
    EXPECT_EQ(target.nodes()[0].level.value, 32);
    EXPECT_EQ(rig.sent(),
              (Log{"change 501214 64", "request 501214", "change 501215 20", "request 501215"}));
    EXPECT_EQ(target.nodes()[1].time.value, -1);
    target.pasteNode("", 1.0, 1.0);
    EXPECT_EQ(rig.sent(), Log{}) << "an empty label matches nothing";
}

TEST_F(EgTest, TheMenuCopiesAndPastesAndOffersPasteOnlyWithSomethingToPaste) {
    MidiEgCtrl& e = eg(kOneNode);
    rig.receive(e, 0x501210, 127);
    rig.receive(e, 0x501211, 0);
    std::vector<bool> pasteEnabled;
    std::string choose = "Copy";
    // Stands in for the user's choice: it notes whether Paste was enabled each time the menu opens
    // and returns the command whose text matches.
    rig.app.platform().menuChoice = [&](ui::Menu& menu, std::optional<ui::Point>) {
        ui::Command* chosen = nullptr;
        for (const auto& item : menu.items()) {
            ui::Command* c = item->command();
            if (c->text == "Paste")
                pasteEnabled.push_back(c->enabled);
            if (c->text == choose)
                chosen = c;
        }
        return chosen;
    };
    e.onContextMenu(At({0, 0}));
    ASSERT_EQ(MidiEgCtrl::m_clipboard.nodes.size(), 1u);
    // Moves the time away from the copied 127, so that the paste has something to restore.
    rig.receive(e, 0x501210, 0);
    choose = "Paste";
    e.onContextMenu(At({0, 0}));
    EXPECT_EQ(pasteEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(e.nodes()[0].time.value, 127);
    // The hook captures locals of this test by reference, so it is removed before they go out of
    // scope.
    rig.app.platform().menuChoice = nullptr;
}

TEST_F(EgTest, AControlTakenAwayWhileItsMenuIsOpenIsNotTouched) {
    MidiEgCtrl& e = eg(kOneNode);
    // The control goes away while its menu is still open, and a command is chosen all the same.
    // The clipboard staying empty shows that the choice was not carried out on the destroyed
    // control.
    rig.app.platform().menuChoice = [&](ui::Menu& menu, std::optional<ui::Point>) {
        rig.panel.destroy(&e);
        return menu.items()[0]->command();
    };
    e.onContextMenu(At({0, 0}));
    EXPECT_TRUE(MidiEgCtrl::m_clipboard.nodes.empty());
    rig.app.platform().menuChoice = nullptr;
}

TEST_F(EgTest, ANewIteratorMovesTheAddresses) {
    MidiEgCtrl& e = eg("n;N;address=5012x8;");
    // The iterator's value takes the place of the x in the address, so 1 turns 5012x8 into 501218.
    e.setParamsIter(Iter(1));
    e.changeTime(0, 1, false);
    EXPECT_EQ(rig.sent(), Log{"change 501218 01"});
}

} // namespace
} // namespace kvtest
