/*
 * Checks what buttons, check boxes and drawbars draw by recording the paint calls and looking at
 * the texts among them, in drawing order and partly with their colours. Texts() draws a widget
 * into a recorder and filters its calls, and Strings() drops the colours where only the wording
 * matters. A deleted control shows by drawing no text at all.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "support/ui/RecordingPainter.h"

namespace kvtest {
namespace {

// The texts a control draws, each with its colour.
std::vector<std::pair<std::string, Color>> Texts(ui::Widget& widget) {
    // The recorder starts empty on each call, so the result holds one drawing only and a test can
    // draw the same widget again after changing its state.
    RecordingPainter recorder;
    widget.draw(recorder.painter(), {0, 0, 120, 22});
    std::vector<std::pair<std::string, Color>> texts;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text")
            texts.emplace_back(call.text, call.run.color);
    return texts;
}

// Keeps the order, so a comparison also checks which text was drawn first.
std::vector<std::string> Strings(const std::vector<std::pair<std::string, Color>>& texts) {
    std::vector<std::string> out;
    for (const auto& text : texts)
        out.push_back(text.first);
    return out;
}

class CtrlDrawing : public CtrlTest {
protected:
    MidiCheckBox& box(CheckInfo info) { return rig.panel.make<MidiCheckBox>(rig.window, info); }
};

// The letter is drawn before the title, so index 0 is the letter and its colour can be checked
// there. Mute is yellow, solo is green.
TEST_F(CtrlDrawing, ACheckedMuteBoxShowsAYellowMBesideItsTitle) {
    CheckInfo info = ParamItem<CheckInfo>("Piano", 1);
    info.mute = true;
    MidiCheckBox& mute = box(info);
    EXPECT_EQ(Strings(Texts(mute)), Log{"Piano"}) << "unchecked: no letter";
    mute.changeValue(1);
    const auto texts = Texts(mute);
    // An assertion rather than an expectation, because the next line indexes the first text.
    ASSERT_EQ(Strings(texts), (Log{"M", "Piano"}));
    EXPECT_EQ(texts[0].second, Color::fromRgb(255, 255, 0));

    info.mute = false;
    info.solo = true;
    MidiCheckBox& solo = box(info);
    solo.changeValue(1);
    EXPECT_EQ(Texts(solo).at(0).second, Color::fromRgb(0, 255, 0));
}

TEST_F(CtrlDrawing, OnAHorizontalPanelTheBoxDrawsNoTitle) {
    MidiCheckBox& b = box(ParamItem<CheckInfo>("Chorus", 1));
    b.changeValue(1);
    // Set after the box was made and changed: the layout is looked up when drawing, not when
    // building.
    rig.panel.layout = ui::Horizontal;
    EXPECT_EQ(Strings(Texts(b)), Log{});
}

TEST_F(CtrlDrawing, AnInitiallyDeletedBoxDrawsOnlyTheDeletedFillUntilItsFirstValue) {
    CheckInfo info = ParamItem<CheckInfo>("Chorus", 1);
    info.initially_deleted = true;
    MidiCheckBox& b = box(info);
    EXPECT_EQ(Strings(Texts(b)), Log{});
    // The value 0 is enough: the first received value ends the deleted look, whatever it is.
    rig.receive(b, kAddress, 0);
    EXPECT_EQ(Strings(Texts(b)), Log{"Chorus"});
}

// A new control has its first three bars at 8 and the others at 0. Each bar draws its footage and
// then the numbers of its pulled segments from 8 down to 1, so 9 footages and 3 * 8 numbers are
// expected.
TEST_F(CtrlDrawing, DrawbarsShowTheirFootagesAndTheNumbersOfThePulledSegments) {
    DrawbarInfo info = ParamItem<DrawbarInfo>("Bars", 8);
    MidiDrawbarCtrl& bars = rig.panel.make<MidiDrawbarCtrl>(rig.window, info);
    // The test lays out no panel, so the control gets its size by hand before it is drawn.
    bars.setRect({0, 0, 198, 120});
    Log expected;
    for (int bar = 0; bar < 9; ++bar) {
        static const char* names[] = {"16'", "5\u2153'", "8'",       "4'", "2\u2154'",
                                      "2'",  "1\u2157'", "1\u2153'", "1'"};
        expected.push_back(names[bar]);
        if (bar < 3)
            for (int n = 8; n >= 1; --n)
                expected.push_back(std::to_string(n));
    }
    RecordingPainter recorder;
    bars.draw(recorder.painter(), bars.localRect());
    Log texts;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text")
            texts.push_back(call.text);
    EXPECT_EQ(texts, expected);
}

TEST_F(CtrlDrawing, ADeletedButtonDrawsOnlyTheDeletedFill) {
    ButtonInfo info;
    info.title = "Store";
    MidiButton& b = rig.panel.make<MidiButton>(rig.window, info);
    EXPECT_EQ(Strings(Texts(b)), Log{"Store"});
    b.setDeleted(true);
    EXPECT_EQ(Strings(Texts(b)), Log{});
}

} // namespace
} // namespace kvtest
