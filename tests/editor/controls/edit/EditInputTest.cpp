/*
 * Fields are driven here as a user or the piano would drive them, with presses, wheel steps, keys,
 * received notes and menus, and then checked by their value, the messages sent and what the panel
 * was told. Reading either log with sent() or take() also empties it, so a bare call to one clears
 * what the setup left behind. No test waits for real time: the fixture's clock is moved by hand,
 * timers are fired by calling their timeout, and posted work runs when runPosted() is called.
 * Later groups cover a field deleted by its own change and the search opened by a right release.
 */
#include "../../../ui_dialogs/values/FieldInput.h"
#include "EditFixture.h"
#include "midi/services/ParamSearch.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using namespace std::chrono_literals;

constexpr int kKeyF2 = ui::Key_F1 + 1;

// Adds a scripted menu and incoming notes to the edit fixture.
class EditInputTest : public EditTest {
protected:
    // Every menu shown is counted; the entry at pick is chosen (none for -1).
    void pickInMenus(int pick) {
        // Stands in for the platform's menu and stays in force until the next call replaces it.
        // Time passes inside the call, so a delay counted from the opening of a menu would already
        // be over when it closes.
        rig.app.platform().menuChoice = [this, pick](ui::Menu& menu, std::optional<ui::Point>) {
            ++menus;
            clock += 1s; // the menu stays open a while
            return pick < 0 ? nullptr : menu.items()[std::size_t(pick)]->command();
        };
    }
    void noteOn(MidiEdit& e, int note, int velocity) {
        // 0x93 is a note-on for the fourth MIDI channel; the low half of the status byte counts
        // channels from 0.
        e.onReceive(rig.device().MidiIn, MidiMessage(0x93, uint8_t(note), uint8_t(velocity)));
    }

    int menus = 0;
};

// At max a forward step can't change the value, yet the field still sends it and asks for it back,
// whichever input made the step. The 05 in the log is the value in hexadecimal.
TEST_F(EditInputTest, AComboAtMaxResendsMaxOnEveryForwardStep) {
    MidiEdit& e = edit(combo(5));
    e.setRect({0, 0, 120, 22});
    const ui::Rect arrows = e.arrowRect();
    const int lowerX = int(arrows.x + arrows.width / 2), lowerY = 18;
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"lower arrow", [&] { e.onMouseDown(MouseEvent{.button = 1, .x = lowerX, .y = lowerY}); }},
        {"wheel towards the user", [&] { e.onMouseWheel(MouseEvent{.delta = -120}); }},
        {"Right", [&] { KeyTo(e, ui::Key_Right); }},
        {"Down", [&] { KeyTo(e, ui::Key_Down); }},
    };
    for (const Step& s : steps) {
        e.setValue(5);
        // Drops what setValue told the panel, so the last line checked below comes from the step
        // itself.
        rig.panel.take();
        s.act();
        EXPECT_EQ(e.value(), 5) << s.name;
        EXPECT_EQ(rig.sent(), (Log{"change 460010 05", "request 460010"})) << s.name;
        EXPECT_EQ(rig.panel.take().back(), "changed Level 5 0") << s.name;
    }
    // Still 1, the lower arrow, because the first step pressed the mouse and nothing has released
    // it since; the wheel and the keys leave the pressed state alone.
    EXPECT_EQ(e.pressedArrow(), 1);
    e.onMouseUp(MouseEvent{.button = 1});
    EXPECT_EQ(e.pressedArrow(), 0);
}

// An unset combo holds -1. The upper arrow shows as pressed (2) but has nowhere to step, so there
// is no message and no change; the lower arrow steps from -1 to 0.
TEST_F(EditInputTest, TheUpperArrowOfAnUnsetComboDoesNothing) {
    MidiEdit& e = edit(combo(5));
    e.setRect({0, 0, 120, 22});
    const ui::Rect arrows = e.arrowRect();
    e.onMouseDown(MouseEvent{.button = 1, .x = int(arrows.x + 1), .y = 2});
    EXPECT_EQ(e.pressedArrow(), 2);
    EXPECT_EQ(e.value(), -1);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{});
    e.onMouseUp(MouseEvent{.button = 1});
    e.onMouseDown(MouseEvent{.button = 1, .x = int(arrows.x + 1), .y = 20});
    EXPECT_EQ(e.value(), 0) << "the lower arrow starts at the first value";
}

TEST_F(EditInputTest, ADropDownWithin50MsOfTheLastMenuIsIgnored) {
    MidiEdit& e = edit(combo(5));
    e.setRect({0, 0, 120, 22});
    pickInMenus(3);
    e.dropDown();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(e.value(), 3);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 03", "request 460010"}));
    // The delay counts from the moment the menu closed: at 49 ms the call is dropped, and at 50 ms
    // the next one opens a menu again.
    clock += 49ms;
    e.dropDown();
    EXPECT_EQ(menus, 1) << "49 ms after the menu closed";
    clock += 1ms;
    pickInMenus(-1);
    e.dropDown();
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(e.value(), 3) << "nothing chosen";
    EXPECT_EQ(rig.sent(), Log{});
    clock += 10ms;
    // This press comes 10 ms after the second menu closed with nothing chosen, so it falls within
    // the delay and opens no third menu.
    e.onMouseDown(MouseEvent{.button = 1, .x = 5, .y = 5});
    EXPECT_EQ(menus, 2) << "a closed menu without a choice counts too";
}

TEST_F(EditInputTest, AnAsyncDropDownRunsLaterAndNotForAControlThatIsGone) {
    MidiEdit& e = edit(combo(5));
    pickInMenus(-1);
    e.asyncDropDown();
    // Nothing may open before the posted work has run.
    EXPECT_EQ(menus, 0);
    runPosted();
    EXPECT_EQ(menus, 1);
    // Moves past the 50 ms delay, so that the deletion is the one reason left for no second menu.
    clock += 1s;
    e.asyncDropDown();
    // The drop-down is still queued when its control is destroyed; the queued work must notice
    // that and not reach for the control.
    rig.panel.destroy(&e);
    runPosted();
    EXPECT_EQ(menus, 1);
}

TEST_F(EditInputTest, TapsEveryHalfSecondGive120FromTheSecondTap) {
    EditInfo info = item(300);
    info.size = 2;
    // In tempo mode Return and Enter are taps. The tempo is 60 s divided by the time between taps,
    // so 500 ms gives 120.
    info.tempo = true;
    MidiEdit& e = edit(info);
    e.setValue(99);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Alternates the two keys to show that both count in the same series. The first tap has no
        // interval yet and clears the 99 to -1.
        EXPECT_TRUE(KeyTo(e, i % 2 ? ui::Key_Enter : ui::Key_Return));
        seen.push_back(e.value());
        clock += 500ms;
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, 120, 120, 120}));
    EXPECT_EQ(e.text(), "120");
    clock += 2500ms; // 3 s after the last tap
    KeyTo(e, ui::Key_Return);
    EXPECT_EQ(e.value(), -1) << "a new series";
    EXPECT_EQ(e.text(), "");
    clock += 500ms;
    KeyTo(e, ui::Key_Return);
    EXPECT_EQ(e.value(), 120) << "the pause started the series again";
}

TEST_F(EditInputTest, TapTempoScalesByDivideAndOtherKeysStartAgain) {
    EditInfo info = item(300);
    info.size = 2;
    info.tempo = true;
    info.divide = 2;
    MidiEdit& e = edit(info);
    KeyTo(e, ui::Key_Return);
    clock += 1s;
    KeyTo(e, ui::Key_Return);
    // Taps 1 s apart are 60 beats a minute, and the field stores that times its divide of 2.
    EXPECT_EQ(e.value(), 120) << "60 bpm times 2";
    clock += 1s;
    EXPECT_FALSE(KeyTo(e, 'a')) << "another key is left to the window";
    EXPECT_TRUE(KeyTo(e, ui::Key_Escape));
    // The taps have sent messages of their own by now, so only the last entry is looked at.
    EXPECT_EQ(rig.sent().back(), "request 460010") << "Escape asks the piano again";
    KeyTo(e, ui::Key_Return);
    // This tap comes just 1 s after the last one, an interval that counted before. The -1
    // therefore comes from the keys in between and not from a pause.
    EXPECT_EQ(e.value(), -1) << "the reset made this tap the first";
}

TEST_F(EditInputTest, NoteLearnTakesTheNextNoteOn) {
    EditInfo info = item();
    info.note = true;
    MidiEdit& e = edit(info);
    KeyTo(e, kKeyF2);
    EXPECT_TRUE(e.waiting());
    EXPECT_EQ(e.blinkTimer().interval(), 333);
    // The wait begins with the blink off, and each timeout turns it over.
    EXPECT_FALSE(e.blinkOn());
    e.blinkTimer().timeout();
    EXPECT_TRUE(e.blinkOn());
    // In MIDI a note-on with velocity 0 means the key was let go, so it must not end the wait or
    // set a value.
    noteOn(e, 60, 0);
    EXPECT_TRUE(e.waiting()) << "velocity 0 is a release";
    EXPECT_EQ(rig.sent(), Log{});
    noteOn(e, 60, 100);
    EXPECT_FALSE(e.waiting());
    EXPECT_FALSE(e.blinkTimer().isActive());
    EXPECT_EQ(e.value(), 60);
    // 3C is 60 in hexadecimal, the note and not its velocity of 100.
    EXPECT_EQ(rig.sent(), (Log{"change 460010 3C", "request 460010"}));
    noteOn(e, 62, 100);
    EXPECT_EQ(e.value(), 60) << "only while waiting";
}

TEST_F(EditInputTest, ANoteLearnWaitEnds) {
    EditInfo info = item();
    info.velocity = true;
    struct Case {
        const char* how;
        // Ends the wait in one way. Only Escape has a handled flag to report; the other ways
        // return false to fill the place.
        std::function<bool(MidiEdit&)> end; // the handled flag, where there is one
    };
    const Case cases[] = {
        {"received value",
         [&](MidiEdit& e) {
             rig.receive(e, kAddress, 5);
             return false;
         }},
        {"Escape", [](MidiEdit& e) { return KeyTo(e, ui::Key_Escape); }},
        {"press",
         [](MidiEdit& e) {
             e.onMouseDown(MouseEvent{.button = 4});
             return false;
         }},
        {"focus lost",
         [](MidiEdit& e) {
             e.onKillFocus();
             return false;
         }},
    };
    for (const Case& c : cases) {
        // A new field for each way, so that a wait left over from one case can't hide a failure in
        // the next.
        MidiEdit& e = edit(info);
        e.onMouseDown(MouseEvent{.button = 2});
        ASSERT_TRUE(e.waiting()) << "a right press starts a wait";
        const bool handled = c.end(e);
        EXPECT_FALSE(e.waiting()) << c.how;
        EXPECT_EQ(handled, std::string(c.how) == "Escape") << c.how;
    }
    MidiEdit& e = edit(info);
    EXPECT_FALSE(KeyTo(e, ui::Key_Escape)) << "Escape without a wait is not taken";
    e.startWaiting();
    // Note and velocity differ on purpose: a velocity field must take the 99 and not the 60.
    noteOn(e, 60, 99);
    EXPECT_EQ(e.value(), 99) << "the velocity";
}

// The radio cells laid out as one line of 9-px cells 10 px apart, as a drawing would.
MidiEdit& LaidOut(MidiEdit& e) {
    // The list already has one entry for each value before any drawing; only the rectangles are
    // missing. It is a reference into the control, so writing here places the cells that presses
    // are tested against.
    std::vector<ui::Rect>& cells = e.radioCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = {float(10 * i), 0, 9, 9};
    return e;
}

// Eight values in two rows make four columns, so Down adds 4 and Up takes 4 away: 1 goes to 5 and
// back. From 5 another Down would reach 9, past the last value 7, and is ignored.
TEST_F(EditInputTest, RadioGridRowsAndSpace) {
    EditInfo info = item(7);
    info.radio = true;
    info.radio_rows = 2;
    MidiEdit& e = edit(info);
    ASSERT_EQ(e.radioCells().size(), 8u);
    e.setValue(1);
    KeyTo(e, ui::Key_Down);
    EXPECT_EQ(e.value(), 5);
    // Empties the log, so the check after the second Down sees nothing of the first one.
    rig.sent();
    KeyTo(e, ui::Key_Down);
    EXPECT_EQ(e.value(), 5) << "no row below";
    EXPECT_EQ(rig.sent(), Log{}) << "and nothing sent";
    KeyTo(e, ui::Key_Up);
    EXPECT_EQ(e.value(), 1);
    e.setValue(7);
    KeyTo(e, ' ');
    EXPECT_EQ(e.value(), 0) << "Space wraps";
    KeyTo(e, ui::Key_Right);
    EXPECT_EQ(e.value(), 1) << "Left and Right step";
}

// The range 2..4 has three cells, and cell 0 stands for min: a press there gives 2, not 0. Space
// wraps to min as well, so the values run 3, 4, 2.
TEST_F(EditInputTest, ARadioGridFromAnotherMinimumNumbersItsCellsFromThere) {
    EditInfo info = item(4);
    info.min = 2;
    info.radio = true;
    MidiEdit& e = LaidOut(edit(info));
    ASSERT_EQ(e.radioCells().size(), 3u);
    e.onMouseDown(MouseEvent{.button = 1, .x = 4, .y = 4});
    EXPECT_EQ(e.value(), 2) << "the first cell";
    // The last of the three cells ends at x 29, so this press hits none and the value stays.
    e.onMouseDown(MouseEvent{.button = 1, .x = 95, .y = 4});
    EXPECT_EQ(e.value(), 2) << "no cell there";
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        KeyTo(e, ' ');
        seen.push_back(e.value());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 2}));
}

// Zero rows leave no column count to move by, and a max of -1 below the min of 0 leaves no value
// to move to. Neither may set a value or send.
TEST_F(EditInputTest, ARadioGridWithoutRowsOrCellsIgnoresItsKeys) {
    EditInfo noRows = item(7);
    noRows.radio = true;
    noRows.radio_rows = 0;
    EditInfo noCells = item(-1);
    noCells.radio = true;
    for (const EditInfo& info : {noRows, noCells}) {
        MidiEdit& e = edit(info);
        for (int key : {int(ui::Key_Down), int(ui::Key_Up), int(' '), int(ui::Key_Right)})
            KeyTo(e, key);
        e.onMouseDown(MouseEvent{.button = 1, .x = 1, .y = 1});
        EXPECT_EQ(e.value(), -1) << "rows " << info.radio_rows;
    }
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(EditInputTest, PageKeysSnapToTheGridAndPassOnAtTheEnd) {
    MidiEdit& e = edit(item());
    e.setValue(64);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        KeyTo(e, ui::Key_PageUp);
        seen.push_back(e.value());
    }
    // The pages lie on multiples of 32: 64 goes to 96, and the next would be 128, which is held at
    // 127. Going down from 10 ends at 0.
    EXPECT_EQ(seen, (std::vector<int>{96, 127, 127}));
    rig.sent();
    KeyTo(e, ui::Key_PageUp);
    EXPECT_EQ(rig.sent(), Log{}) << "at max nothing is sent";
    e.setValue(10);
    KeyTo(e, ui::Key_PageDown);
    EXPECT_EQ(e.value(), 0);

    MidiEdit& c = edit(combo());
    c.setValue(64);
    KeyTo(c, ui::Key_PageUp);
    EXPECT_EQ(c.value(), 32) << "a combo pages towards min";
    KeyTo(c, ui::Key_Home);
    EXPECT_EQ(c.value(), 0);
    // The modifier state is read from the services and not from the key itself, so it has to be
    // set before the key is sent.
    rig.app.services().modifiers = ui::kModifierShift;
    KeyTo(c, ui::Key_End);
    EXPECT_EQ(c.value(), 0) << "not with a modifier";
}

TEST_F(EditInputTest, TypeAheadParsesOnceAfterTheTimer) {
    MidiEdit& e = edit(item());
    // Digits are only gathered at first. Neither the value nor the piano is touched until the
    // timer runs out, so \"4\" isn't sent on the way to 42.
    TypeTo(e, "42");
    EXPECT_TRUE(e.typeAheadTimer().isActive());
    EXPECT_EQ(e.typeAheadTimer().interval(), 750);
    EXPECT_EQ(rig.sent(), Log{});
    e.typeAheadTimer().timeout();
    EXPECT_EQ(e.value(), 42);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 2A", "request 460010"}));
    // The first timeout used up the typed text, so another one finds nothing to parse.
    e.typeAheadTimer().timeout();
    EXPECT_EQ(rig.sent(), Log{}) << "once";
    TypeTo(e, "200");
    e.typeAheadTimer().timeout();
    EXPECT_EQ(e.value(), 42) << "outside the range";
    EXPECT_EQ(rig.sent(), Log{});
}

// Both fields hold the same two names and differ only in numbers. With -1 a typed 1 is read as a
// value; otherwise the text is matched against the beginnings of the names, regardless of case, so
// \"th\" finds \"Three\" at 1.
TEST_F(EditInputTest, ANegativeNumbersFieldTakesTypedDataNumbers) {
    EditInfo info = combo();
    MidiEdit& byName = edit(info);
    byName.setItemList({"Seven", "Three"});
    info.numbers = -1;
    MidiEdit& byNumber = edit(info);
    byNumber.setItemList({"Seven", "Three"});
    for (MidiEdit* e : {&byName, &byNumber}) {
        TypeTo(*e, "1");
        e->typeAheadTimer().timeout();
    }
    EXPECT_EQ(byName.value(), -1) << "no name begins with 1";
    EXPECT_EQ(byNumber.value(), 1) << "the entry whose data is 1";
    TypeTo(byName, "th");
    byName.typeAheadTimer().timeout();
    EXPECT_EQ(byName.value(), 1) << "the first name beginning with the text";
}

TEST_F(EditInputTest, TheSliderBandSetsByPositionAndDragsPastItsEnds) {
    MidiEdit& e = edit(item(100));
    e.setRect({0, 0, 200, 40});
    const ui::Rect band = e.sliderRect();
    ASSERT_GT(band.width, 1);
    const int y = int(band.y + band.height / 2);
    e.onMouseDown(MouseEvent{.button = 1, .x = int(band.x + band.width / 2), .y = y});
    EXPECT_EQ(e.dragMode(), 2);
    // The middle of the band is half of 0..100.
    EXPECT_EQ(e.value(), 50);
    // Once a drag has begun, the pointer may leave the band at either side: the value is held at
    // the nearer end.
    e.onMouseMove(MouseEvent{.x = -50, .y = 0});
    EXPECT_EQ(e.value(), 0);
    e.onMouseMove(MouseEvent{.x = 500, .y = 0});
    EXPECT_EQ(e.value(), 100);
    rig.sent();
    // The value is 100 already and stays so, but a move still sends it, here as 64 in hexadecimal.
    e.onMouseMove(MouseEvent{.x = 600, .y = 0});
    EXPECT_EQ(rig.sent(), (Log{"change 460010 64", "request 460010"})) << "every move sends";
    e.onMouseUp(MouseEvent{.button = 1});
    EXPECT_EQ(e.dragMode(), 0);
}

TEST_F(EditInputTest, APressOnThePianoViewWhereNoKeyLiesGivesMin) {
    EditInfo info = item(127);
    info.min = 24;
    info.piano = true;
    MidiEdit& e = edit(info);
    ASSERT_NE(e.pianoModel(), nullptr);
    // The extra 200 pixels leave room to the right of the last key, inside the piano view but on
    // no key.
    e.setRect({0, 0, float(e.defaultWidth()) + 200, 40});
    const ui::Rect keys = e.pianoRect();
    e.onMouseDown(MouseEvent{.button = 1, .x = int(keys.x + keys.width - 1), .y = 20});
    EXPECT_EQ(e.dragMode(), 2);
    EXPECT_EQ(e.value(), 24) << "past the last key";
    // 18 is 24 in hexadecimal, so the fallback is the field's min and not 0.
    EXPECT_EQ(rig.sent(), (Log{"change 460010 18", "request 460010"}));
}

TEST_F(EditInputTest, ResetGesturesAndDoubleClicks) {
    MidiEdit& e = edit(item(99));
    e.setValue(3);
    e.onMouseDoubleClick(MouseEvent{.button = 1});
    // The default of 0..99 is 50, where 99 / 2 in whole numbers would give 49.
    EXPECT_EQ(e.value(), 50);
    e.setValue(3);
    // The event names only the button that went down; the other one is known from the held buttons
    // in the services, so these are set before the press.
    rig.app.services().buttons = ui::kButtonLeft | ui::kButtonRight;
    e.onMouseDown(MouseEvent{.button = 2});
    EXPECT_EQ(e.value(), 50) << "left and right together";

    MidiEdit& c = edit(combo(5));
    c.setRect({0, 0, 120, 22});
    c.setValue(2);
    c.onMouseDown(MouseEvent{.button = 4});
    EXPECT_EQ(c.value(), 2) << "no default on a combo";
    // Releases both held buttons, so that the arrow press below isn't taken together with them.
    rig.app.services().buttons = 0;
    const ui::Rect arrows = c.arrowRect();
    const MouseEvent lower{.button = 1, .x = int(arrows.x + 1), .y = 20};
    c.onMouseDown(lower);
    c.onMouseDoubleClick(lower);
    // The press steps from 2 to 3 and the double click from 3 to 4.
    EXPECT_EQ(c.value(), 4) << "a double click on the arrow steps once more";
}

// The same button moves the two forms in opposite directions: a plain field goes down to 9, while
// a combo goes one entry down its list, to 11.
TEST_F(EditInputTest, ExtraButtonsStepByForm) {
    MidiEdit& e = edit(item());
    MidiEdit& c = edit(combo());
    e.setValue(10);
    c.setValue(10);
    for (MidiEdit* m : {&e, &c})
        m->onMouseDown(MouseEvent{.button = 8});
    EXPECT_EQ(e.value(), 9);
    EXPECT_EQ(c.value(), 11);
}

// A gesture of the field whose change makes a slot delete the field.
struct DeletingGesture {
    const char* name;
    // This flag and the next one choose the form of field the gesture needs.
    bool combo;
    bool piano;
    std::function<void(MidiEdit&)> gesture;
};

// GoogleTest finds this by the type's namespace and prints the name for a failing parameter;
// without it the report would show raw bytes.
void PrintTo(const DeletingGesture& g, std::ostream* os) {
    *os << g.name;
}

// Each entry takes a different way to a change of value: the slider band, the piano view, a spin
// arrow and the menu.
const DeletingGesture kDeletingGestures[] = {
    {"Band", false, false,
     [](MidiEdit& e) {
         const ui::Rect band = e.sliderRect();
         e.onMouseDown(MouseEvent{
             .button = 1, .x = int(band.x + band.width / 2), .y = int(band.y + band.height / 2)});
     }},
    {"Piano", false, true,
     [](MidiEdit& e) {
         const ui::Rect keys = e.pianoRect();
         e.onMouseDown(MouseEvent{.button = 1, .x = int(keys.x + 2), .y = 20});
     }},
    {"Arrow", true, false,
     [](MidiEdit& e) {
         // The lower arrow: a step from no value to the first.
         const ui::Rect arrows = e.arrowRect();
         // The field is 40 high here, so y 30 lies in the lower half.
         e.onMouseDown(MouseEvent{.button = 1, .x = int(arrows.x + 1), .y = 30});
     }},
    {"Menu", true, false, [](MidiEdit& e) { e.dropDown(); }},
};

class EditDeletedByItsChange : public EditInputTest,
                               public testing::WithParamInterface<DeletingGesture> {};

// The field is not touched after the change (the sanitizers see any touch).
TEST_P(EditDeletedByItsChange, IsLeftAlone) {
    // Matters to the menu gesture alone; the others open no menu.
    pickInMenus(3);
    EditInfo info = GetParam().combo ? combo(5) : item();
    info.piano = GetParam().piano;
    MidiEdit& e = edit(info);
    e.setRect({0, 0, float(e.defaultWidth()) + 200, 40});
    bool deleted = false;
    // The slot destroys the field while the field's own signal is still calling it. The flag is
    // set first, because the signal that holds this slot belongs to the field being destroyed.
    e.valueSignal.connect([this, &e, &deleted](int) {
        deleted = true;
        rig.panel.destroy(&e);
    });
    // The reference is dangling after this line, so only the local flag may be checked.
    GetParam().gesture(e);
    EXPECT_TRUE(deleted);
}

// The names become part of the test names and must therefore be single words of letters and
// digits, such as Band.
INSTANTIATE_TEST_SUITE_P(Gestures, EditDeletedByItsChange, testing::ValuesIn(kDeletingGestures),
                         [](const auto& info) { return std::string(info.param.name); });

// Replaces the search dialog with a handler that notes the title and at once chooses the value 1.
class EditRightReleaseTest : public EditInputTest {
protected:
    void SetUp() override {
        ParamSearchHandlers handlers;
        handlers.value = [this](const ValueSearchRequest& request, WindowId__*) {
            searches.push_back(request.title);
            request.changeData(request.valueToData(1));
        };
        // The handlers are global and this one holds a pointer to the fixture. The earlier ones
        // are kept and put back in TearDown, before the fixture is gone.
        m_previous = SetParamSearchHandlers(handlers);
    }
    void TearDown() override { SetParamSearchHandlers(m_previous); }

    std::vector<std::string> searches;

private:
    ParamSearchHandlers m_previous;
};

// The rows show the order of precedence. A right-click report wins although a section is set too;
// a section opens its sub-panel before any search; a combo with neither is searched, and a plain
// field does nothing.
TEST_F(EditRightReleaseTest, TheFirstThatAppliesOfReportSubPanelAndSearch) {
    struct Case {
        bool rightClick;
        std::string section;
        bool combo;
        Log panel;
        int searches;
    };
    const Case cases[] = {
        {true, "Sub", true, {"changed Level 0 1"}, 0},
        {false, "Sub", true, {"dialog Sub made"}, 0},
        {false, "", true, {"updated Level 1 0", "enabling Level", "changed Level 1 0"}, 1},
        {false, "", false, {}, 0},
    };
    for (const Case& c : cases) {
        EditInfo info = c.combo ? combo() : item();
        info.right_click = c.rightClick;
        info.section = c.section;
        MidiEdit& e = edit(info);
        e.setItemList({"A", "B"});
        searches.clear();
        e.onMouseDown(MouseEvent{.button = 2});
        e.onMouseUp(MouseEvent{.button = 2});
        Log panel = rig.panel.take();
        // Lines beginning with \"param\" aren't part of this comparison and are taken out, leaving
        // the order of the rest as it was.
        std::erase_if(panel, [](const std::string& line) { return line.starts_with("param"); });
        EXPECT_EQ(panel, c.panel) << "right_click " << c.rightClick << " section " << c.section;
        EXPECT_EQ(int(searches.size()), c.searches);
        rig.sent();
    }
}

// Uses the plain fixture, which installs no search handler, so the release finds nobody to ask and
// keeps the value 0.
TEST_F(EditInputTest, WithoutASearchDialogTheReleaseChoosesNothing) {
    MidiEdit& e = edit(combo());
    e.setItemList({"A", "B"});
    e.setValue(0);
    rig.panel.take();
    e.onMouseUp(MouseEvent{.button = 2});
    EXPECT_EQ(e.value(), 0);
    EXPECT_EQ(rig.sent(), Log{});
}

} // namespace
} // namespace kvtest
