/*
 * Edits a name field of eight characters, each at its own MIDI address, and compares the text
 * shown with the log of what was sent. Sending pads or cuts the text to the field's length and
 * writes a change for each character, then a request for each; received characters are put in
 * place one at a time and send nothing. The in-place editor is found through the window's focus,
 * so a test that opens one also closes it.
 */
#include "editor/controls/ctrls/CtrlFixture.h"
#include "editor/controls/string/MidiString.h"
#include "support/ui/FakeNativeViews.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui_dialogs/edits/ViewAccess.h"

#include <string>

namespace kvtest {
namespace {

// The name field's form: eight characters from kAddress on.
constexpr int kChars = 8;

// The log lines of requests for the characters from kAddress, in order.
Log Requests(size_t count) {
    Log log;
    for (size_t i = 0; i < count; ++i)
        log.push_back(qv::sprintf("request %06X", kAddress + i));
    return log;
}

// The log lines of a text sent to the characters from kAddress: the changes, then the requests.
Log SentText(std::string_view chars) {
    // The text must be 7-bit: where char is signed, a byte from 80 hex up would print as more than
    // two digits. Callers pass the characters expected to go out, question marks and padding
    // included, not the raw text.
    Log log;
    for (size_t i = 0; i < chars.size(); ++i)
        log.push_back(qv::sprintf("change %06X %02X", kAddress + i, unsigned(chars[i])));
    for (const std::string& request : Requests(chars.size()))
        log.push_back(request);
    return log;
}

class StringTest : public CtrlTest {
protected:
    static StringInfo item(const std::string& text = "", bool small = false) {
        StringInfo info = ParamItem<StringInfo>("Name", 127);
        info.chars = kChars;
        info.text = text;
        info.small = small;
        return info;
    }
    // The panel holds the control, and the reference is good until the panel destroys it.
    MidiString& field(const StringInfo& info) {
        MidiString& s = rig.panel.make<MidiString>(rig.window, info);
        s.setRect({10, 20, 120, 22});
        return s;
    }
    // The in-place editor that has the focus, if any.
    ui::InlineEdit* editor() {
        // The cast gives null for any other kind of control too, so null means that no in-place
        // editor has the focus.
        return dynamic_cast<ui::InlineEdit*>(rig.app.platform().backend(rig.window).focusedControl);
    }
    static FakeEditView& view(ui::InlineEdit& e) { return FakeViewOf<FakeEditView>(e); }
    // Opens the editor on the field, puts the text in and presses the key.
    void editAndPress(MidiString& s, const std::string& text, int key) {
        s.edit();
        ui::InlineEdit* e = editor();
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(e, nullptr);
        e->setText(text);
        ui::NWidget_onKeyDown(e, key);
        // The key may have destroyed the editor, so the check asks the window again and does not
        // touch e.
        EXPECT_EQ(editor(), nullptr) << "the editor closed";
    }
};

TEST_F(StringTest, ACommitSendsEveryCharacterPaddedThenRequestsThemAll) {
    MidiString& s = field(item("Old"));
    editAndPress(s, "ABCDE", ui::Key_Return);
    EXPECT_EQ(s.text(), "ABCDE");
    EXPECT_EQ(rig.sent(), SentText("ABCDE   "));
    EXPECT_EQ(rig.panel.take(), Log{}) << "the panel hears of no value";
}

TEST_F(StringTest, WhatGoesOutForAText) {
    struct Case {
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9", "Caf?    "},   // a two-byte letter is one '?'
        {"AB\x80XY", "AB      "},      // a stray continuation byte ends the text
        {"Piano\xE2", "Piano?  "},     // a lead byte cut off at the end
        {"Concert Grand", "Concert "}, // longer than the field: cut
        {"", "        "},
    };
    for (const Case& c : cases) {
        MidiString& s = field(item());
        // The conversion happens on the way out, in updateSynth. Caf and a two-byte letter make
        // four characters, filled up with four spaces; Concert Grand is cut after eight, which
        // keeps the space at the end of the cut.
        s.setText(c.text);
        s.updateSynth();
        EXPECT_EQ(rig.sent(), SentText(c.sent)) << c.text;
    }
}

TEST_F(StringTest, ChangeTextDropsTrailingSpacesAndSends) {
    MidiString& s = field(item());
    s.changeText("Hall   ");
    EXPECT_EQ(s.text(), "Hall");
    EXPECT_EQ(rig.sent(), SentText("Hall    "));
}

TEST_F(StringTest, EscapeKeepsTheOldTextAndSendsNothing) {
    MidiString& s = field(item("Old"));
    editAndPress(s, "New", ui::Key_Escape);
    EXPECT_EQ(s.text(), "Old");
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(StringTest, ACommittedTextLosesItsTrailingSpaces) {
    MidiString& s = field(item("Old"));
    editAndPress(s, "Soft  ", ui::Key_Enter);
    EXPECT_EQ(s.text(), "Soft");
    EXPECT_EQ(rig.sent(), SentText("Soft    "));
}

TEST_F(StringTest, TypingALetterOpensTheEditorWithTheCaretAfterIt) {
    MidiString& s = field(item("Old name"));
    s.onChar(CharEvent{.ch = 'M'});
    ui::InlineEdit* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "M");
    EXPECT_EQ(view(*e).selection, "end");
    EXPECT_EQ(view(*e).maxLength, kChars) << "the length is the field's";
    EXPECT_EQ(e->rect(), s.rect()) << "over the field";
    // Closing without a commit keeps the M out of the field and leaves no editor behind.
    e->dismiss(false);
}

TEST_F(StringTest, OpeningKeysAndAClickSelectTheWholeTextWithoutItsTrailingSpaces) {
    MidiString& s = field(item());
    // setText keeps the two spaces. They are dropped from what the editor starts with, and
    // dismiss(false) writes nothing back, so the last check still finds them.
    s.setText("Pad  ");
    const auto opened = [&](const char* how) {
        ui::InlineEdit* e = editor();
        ASSERT_NE(e, nullptr) << how;
        EXPECT_EQ(e->text(), "Pad") << how;
        EXPECT_EQ(view(*e).selection, "all") << how;
        e->dismiss(false);
    };
    for (int key : {int(ui::Key_Return), int(ui::Key_Enter), int(ui::Key_F1 + 1)}) {
        const KeyEvent event{.key = key};
        s.onKeyDown(event);
        EXPECT_TRUE(event.handled);
        opened("key");
    }
    s.onMouseDown(MouseEvent{});
    opened("click");
    EXPECT_EQ(s.text(), "Pad  ") << "the shown text is left alone";
}

TEST_F(StringTest, OtherCharactersAndKeysOpenNothing) {
    MidiString& s = field(item("Old"));
    // A space is printable but opens no editor either; the others are two control characters and a
    // lone lead byte.
    for (char ch : {' ', '\t', '\x7F', '\xC3'})
        s.onChar(CharEvent{.ch = ch});
    const KeyEvent other{.key = ui::Key_Left};
    s.onKeyDown(other);
    EXPECT_FALSE(other.handled);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(StringTest, DeleteSendsOnlySpaces) {
    MidiString& s = field(item("Strings"));
    const KeyEvent event{.key = ui::Key_Delete};
    s.onKeyDown(event);
    EXPECT_EQ(s.text(), "");
    EXPECT_EQ(rig.sent(), SentText("        "));
    EXPECT_FALSE(event.handled);
}

TEST_F(StringTest, ReceivedCharactersAreShownOneByOne) {
    MidiString& s = field(item());
    const std::string name = "EP 1";
    for (size_t i = 0; i < name.size(); ++i)
        rig.receive(s, kAddress + i, name[i]);
    EXPECT_EQ(s.text(), "EP 1");
    // Position 2 already holds a space, so the text stays the same. Position 3 then turns from 1
    // into a space, which leaves only trailing spaces after EP, and these are cut. The x at
    // position 5 brings back three spaces, for positions 2 to 4.
    rig.receive(s, kAddress + 2, 0x07);
    EXPECT_EQ(s.text(), "EP 1") << "a control character shows as a space";
    rig.receive(s, kAddress + 3, ' ');
    EXPECT_EQ(s.text(), "EP") << "no trailing spaces are kept";
    rig.receive(s, kAddress + 5, 'x');
    EXPECT_EQ(s.text(), "EP   x") << "a character past the end pads with spaces";
    // The field covers kAddress to kAddress + 7: these two are the first address past it and the
    // last one before it.
    rig.receive(s, kAddress + kChars, 'Z');
    rig.receive(s, kAddress - 1, 'Z');
    EXPECT_EQ(s.text(), "EP   x") << "addresses outside the field are not the field's";
    EXPECT_EQ(rig.sent(), Log{}) << "received characters are never sent back";
}

TEST_F(StringTest, SetCharKeepsALongerTextAndIgnoresPositionsOutside) {
    MidiString& s = field(item());
    // The text has 14 characters and the field eight. setChar keeps the tail, but takes no
    // position from eight on, although the text has a character there.
    s.setText("Electric Piano");
    s.setChar(0, 'e');
    EXPECT_EQ(s.text(), "electric Piano");
    s.setChar(-1, 'X');
    s.setChar(kChars, 'X');
    EXPECT_EQ(s.text(), "electric Piano");
    s.setChar(1, '\xE9');
    EXPECT_EQ(s.text(), "e ectric Piano") << "a Latin-1 byte is no ASCII letter";
}

TEST_F(StringTest, ReceiveRequestsEveryCharacterInOrder) {
    MidiString& s = field(item());
    s.MidiReceive();
    EXPECT_EQ(rig.sent(), Requests(kChars));
}

TEST_F(StringTest, NoCharactersOrNoAddressMeanNoTraffic) {
    StringInfo none = item("Name");
    none.chars = 0;
    StringInfo unaddressed = item("Name");
    unaddressed.address = MidiParam::kNoAddress;
    // Either lack is enough: the text stays on show, but requests, sending and received data all
    // come to nothing.
    for (const StringInfo& info : {none, unaddressed}) {
        MidiString& s = field(info);
        s.MidiReceive();
        s.updateSynth();
        rig.receive(s, kAddress, 'Q');
        EXPECT_EQ(s.text(), "Name");
        EXPECT_EQ(rig.sent(), Log{});
    }
}

TEST_F(StringTest, ASmallStringIsACaptionThatTakesNoFocusAndIsNeverEdited) {
    MidiString& s = field(item("Upper", true));
    EXPECT_FALSE(s.isSelectable());
    s.setFocused();
    EXPECT_FALSE(s.isFocused());
    s.edit();
    s.onChar(CharEvent{.ch = 'A'});
    s.onKeyDown(KeyEvent{.key = ui::Key_F1 + 1});
    EXPECT_EQ(editor(), nullptr);
    // The press that opens the editor on a full-size field goes to the panel here instead.
    s.onMouseDown(MouseEvent{});
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(rig.panel.take(), Log{"changed Name 0 1"}) << "a click is reported to the panel";
}

// Whether a paint of the field at the width faded the text out at its end (the glyphs of the
// last part become a clip that a gradient fills).
bool PaintFades(MidiString& s, float width) {
    s.setRect({0, 0, width, 22});
    RecordingPainter recorder;
    s.draw(recorder.painter(), s.localRect());
    // A textClip call that carries the whole text marks the fade. The other calls of the paint do
    // not matter.
    for (const PaintCall& call : recorder.calls())
        if (call.op == "textClip" && call.text == s.text())
            return true;
    return false;
}

TEST_F(StringTest, ACutTextFadesOutAndOnlyThenHasATip) {
    for (bool small : {false, true}) {
        MidiString& s = field(item("A long sound name", small));
        EXPECT_EQ(s.tip(), "") << "not painted yet";
        // The tip follows the last paint: 40 units cut the text and bring the tip, 600 hold all of
        // it and take the tip away again.
        EXPECT_TRUE(PaintFades(s, 40)) << "small " << small;
        EXPECT_TRUE(s.isCut());
        EXPECT_EQ(s.tip(), "A long sound name");
        EXPECT_FALSE(PaintFades(s, 600)) << "small " << small;
        EXPECT_FALSE(s.isCut());
        EXPECT_EQ(s.tip(), "");
    }
}

TEST_F(StringTest, AnEditorOutlivingItsFieldChangesNothing) {
    MidiString& s = field(item("Old"));
    s.onChar(CharEvent{.ch = 'N'});
    ui::InlineEdit* e = editor();
    ASSERT_NE(e, nullptr);
    rig.panel.destroy(&s);
    // A dismiss with true would commit the N, but the field is destroyed by now, so the commit
    // must neither reach it nor send.
    e->dismiss(true);
    EXPECT_EQ(rig.sent(), Log{});
}

} // namespace
} // namespace kvtest
