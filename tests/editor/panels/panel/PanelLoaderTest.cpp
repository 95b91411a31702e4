/*
 * Loads panels from short XML definitions and checks what comes out: the controls and their order,
 * the fields read from an element, titles, margins, columns, identity keys, nested and tabbed
 * panels, and the caps on runaway definitions. A test first calls define(), which swaps the
 * definitions of the rig's device, then has a panel load a section by name with an index path and
 * a condition text. Shape() turns the result into one string to compare, and ControlsBuilt()
 * counts across nested panels. Debug lines go into the fixture through a sink, so a test can tell
 * whether a cap was reached.
 */
#include "PanelFixture.h"
#include "core/app/VDebug.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/string/MidiString.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/tabs/TabPanel.h"
#include "ui/layout/BoxLayout.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvtest {
namespace {

// The controls of a panel as "kind:title" in order ("label", "check", "button" ...).
std::string Shape(const Panel& panel) {
    // The order has to match the numeric values of type(), because the value is the index and
    // nothing checks it against the length of the table.
    static const char* const kKinds[] = {"label", "button", "edit", "knob",    "range", "string",
                                         "check", "patch",  "eg",   "drawbar", "file"};
    std::string shape;
    // The blank goes in front of each entry but the first, so an empty panel gives "" and a
    // control without a title still shows, as in "edit:".
    for (const IMidiCtrl* ctrl : panel.controls())
        shape += (shape.empty() ? "" : " ") + std::string(kKinds[int(ctrl->type())]) + ":" +
                 ctrl->gInfo()->title;
    return shape;
}

// The controls a load built, with those of its nested panels and of a tabbed panel's rows.
size_t ControlsBuilt(const AbstractPanel* panel) {
    size_t built = 0;
    // A tabbed panel counts by its rows alone. A null panel fails both casts and counts as 0.
    if (const auto* tabbed = dynamic_cast<const TabPanel*>(panel)) {
        for (const Panel* row : tabbed->rows())
            built += ControlsBuilt(row);
    } else if (const auto* plain = dynamic_cast<const Panel*>(panel)) {
        built += plain->controls().size();
        // controls() holds a panel's own controls, so nested panels are added by recursion: 1
        // control beside two panels of 40 makes 81.
        for (const AbstractPanel* sub : plain->subPanels())
            built += ControlsBuilt(sub);
    }
    return built;
}

// Panels loaded from small definitions over the rig's device; the debug lines are kept.
class PanelLoaderTest : public PanelTest {
protected:
    PanelLoaderTest() {
        // The line is copied into a std::string, since the view need not outlive the call. The
        // lambda holds "this", which ties the sink to the life of the fixture.
        qv::SetDebugLogSink([this](std::string_view line) { debug.emplace_back(line); });
    }
    // The sink is taken out before "debug" goes, or a line logged later would be written into a
    // destroyed vector.
    ~PanelLoaderTest() override { qv::SetDebugLogSink({}); }

    // Replaces the device's definitions.
    void define(const std::string& sections) {
        // The old root goes first, so that a section "T" of an earlier call can't be found in
        // place of the new one.
        rig.device().xml().m_root.reset();
        rig.device().addXml("<root>" + sections + "</root>");
    }

    // One entry for each line logged since the start of the test or the last clear().
    std::vector<std::string> debug;
};

// One row of the table below: the sections to define, the condition text and direction to load "T"
// with, and the expected Shape().
struct LoadCase {
    const char* definitions;
    const char* condition;
    ui::Direction direction;
    const char* shape;
};

// In "DA88,solo" the text "DA88" is found and "VU73" is not, so of a, b and c the panel gets a and
// c. A title's "xx" shows the pass plus one, so passes 0 to 2 read 1 to 3, and a negative count
// makes no pass at all.
TEST_F(PanelLoaderTest, SectionsBuildTheirItemsInOrder) {
    // Mind the blanks in the expected strings: a separator's label has a single blank as its
    // title, which gives the two blanks in "label:  check:c" and the one that ends the vertical
    // row "label: label: label: ".
    const LoadCase cases[] = {
        // A condition that is a substring of the condition text builds; another does not.
        {"<section name='T'><check title='a' condition='DA88'/><check title='b' "
         "condition='VU73'/><check title='c'/></section>",
         "DA88,solo", ui::Vertical, "check:a check:c"},
        // A failed condition on a nested section loses only its header.
        {"<section name='T'><section title='Head' condition='VU73'><check title='x'/>"
         "</section></section>",
         "DA88", ui::Vertical, "check:x"},
        {"<section name='T'><section title='Head' condition='DA'><check title='x'/>"
         "</section></section>",
         "DA88", ui::Vertical, "label:Head check:x"},
        {"<section name='T'><section title='Head' check='1'><check title='x'/></section>"
         "</section>",
         "", ui::Vertical, "check:Head check:x"},
        // Repetition: all items of pass 0, then of pass 1 ..., each seeing its index.
        {"<section name='T'><repeat count='3'><check title='a xx'/><check title='b xx'/>"
         "</repeat></section>",
         "", ui::Vertical, "check:a 1 check:b 1 check:a 2 check:b 2 check:a 3 check:b 3"},
        {"<section name='T'><repeat count='-2'><check title='a'/></repeat></section>", "",
         ui::Vertical, ""},
        // A horizontal panel keeps only separators of the labels.
        {"<section name='T'><label title='L'/><header title='H'/><br/><p/><sep/>"
         "<check title='c'/></section>",
         "", ui::Horizontal, "label:  check:c"},
        {"<section name='T'><label title='L'/><header title='H'/><br title='B'/><p/><sep/>"
         "</section>",
         "", ui::Vertical, "label:L label:H label:B label: label: label: "},
        // Templates load in place, an include's flag becomes the condition text.
        {"<template name='tp'><check title='t' condition='solo'/></template>"
         "<section name='T'><include template='tp' flag='solo'/><include template='tp'/>"
         "<include template='none'/><include/></section>",
         "", ui::Vertical, "check:t"},
        // Tabs and unknown tags: the tab's items, nothing for the rest.
        {"<section name='T'><tab title='One'><button title='b'/></tab><unknown><check "
         "title='u'/></unknown><Check title='c'/></section>",
         "", ui::Vertical, "button:b"},
        // A column or a section has nowhere to go in a horizontal panel or section.
        {"<section name='T'><col/><section title='S'><check title='n'/></section>"
         "<check title='c'/></section>",
         "", ui::Horizontal, "check:c"},
        {"<section name='T'><section horizontal='1'><col width='5'/><section title='S'>"
         "<check title='n'/></section><check title='c'/></section></section>",
         "", ui::Vertical, "check:c"},
        // Every kind builds its control; a titled field gets its label.
        {"<section name='T'><edit title='e'/><combo title='c' no_title='1'/><combo/>"
         "<knob title='k'/><range/><string/><patch/><eg/><file/><drawbar title='d'/></section>",
         "", ui::Vertical,
         "label:e edit:e edit:c edit: knob:k range: string: patch: eg: file: drawbar:d"},
        // A patch selector has its title as a caption in front of it unless "no_title" says
        // otherwise.
        {"<section name='T'><patch title='Sound'/><patch title='S' no_title='1'/></section>", "",
         ui::Vertical, "label:Sound patch:Sound patch:S"},
        // A string has its title as a caption in front of it unless "no_title" says otherwise.
        {"<section name='T'><string title='Name' chars='15'/><string title='N' no_title='1'/>"
         "</section>",
         "", ui::Vertical, "label:Name string:Name string:N"},
        // An envelope with a title gets its caption label first, unless it asks for none.
        {"<section name='T'><eg title='Env'/><eg title='Bare' no_title='1'/></section>", "",
         ui::Vertical, "label:Env eg:Env eg:Bare"},
        // So does a file field.
        {"<section name='T'><file title='Sound Files'/><file title='F' no_title='1'/></section>",
         "", ui::Vertical, "label:Sound Files file:Sound Files file:F"},
    };
    // Each row gets definitions and a panel of its own, so nothing carries over. A failed load
    // ends the test, while a wrong shape is noted and the next row still runs.
    for (const LoadCase& c : cases) {
        define(c.definitions);
        Panel loaded(rig.window, c.direction);
        ASSERT_TRUE(loaded.loadSection("T", Iter(), c.condition)) << c.definitions;
        EXPECT_EQ(Shape(loaded), c.shape) << c.definitions;
    }
}

TEST_F(PanelLoaderTest, EditAndComboTakeTheirFormFromTheElement) {
    define("<section name='T'><combo title='c' radio='1' no_title='1'/>"
           "<edit title='t' tempo='1' tip='mine' radio_rows='3' no_title='1'/></section>");
    ASSERT_TRUE(panel->loadSection("T", Iter(), ""));
    // Both items set "no_title", so no caption labels stand between them and the indices 0 and 1
    // are the fields themselves.
    ASSERT_EQ(panel->controls().size(), 2u);
    const auto* first = dynamic_cast<const MidiEdit*>(panel->controls()[0]);
    const auto* second = dynamic_cast<const MidiEdit*>(panel->controls()[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const EditInfo& combo = first->info();
    EXPECT_TRUE(combo.combo);
    EXPECT_TRUE(combo.radio);
    EXPECT_EQ(combo.radio_rows, 1) << "one row when absent";
    const EditInfo& tempo = second->info();
    EXPECT_FALSE(tempo.combo);
    EXPECT_TRUE(tempo.tempo);
    EXPECT_EQ(tempo.radio_rows, 3);
    // The tempo form brings its own tip, and "mine" from the element is dropped.
    EXPECT_EQ(tempo.tip, "Tap Tempo (Enter)");
}

TEST_F(PanelLoaderTest, AFileFieldTakesTheExtensionsItOffers) {
    define("<section name='T'><file title='Sound Files' ext='kvsound;syx'/><file title='Any'/>"
           "</section>");
    Panel loaded(rig.window, ui::Vertical);
    ASSERT_TRUE(loaded.loadSection("T", Iter(), ""));
    std::vector<const MidiFileEdit*> fields;
    // A titled file field has a caption label in front of it, so the fields are picked out by type
    // instead of by position.
    for (const IMidiCtrl* ctrl : loaded.controls())
        if (const auto* f = dynamic_cast<const MidiFileEdit*>(ctrl))
            fields.push_back(f);
    ASSERT_EQ(fields.size(), 2u);
    // "kvsound;syx" is split at the semicolon. The list is checked both in the record and through
    // the control.
    EXPECT_EQ(fields[0]->info().extensions, (qv::vector<std::string>{"kvsound", "syx"}));
    EXPECT_EQ(fields[0]->extensions(), (qv::vector<std::string>{"kvsound", "syx"}));
    // Without an "ext" attribute the list is empty.
    EXPECT_TRUE(fields[1]->info().extensions.empty());
}

TEST_F(PanelLoaderTest, AStringTakesItsCharactersTextAndSmallCaptionHeight) {
    // The controls come out pass by pass, so indices 0 and 2 are the string with the text and 1
    // and 3 the small one.
    define("<section name='T'><repeat count='2'><string chars='15' text='Part xx' height='40' "
           "address='460000'/><string small='1' chars='-3' height='40'/></repeat></section>");
    Panel loaded(rig.window, ui::Vertical);
    ASSERT_TRUE(loaded.loadSection("T", Iter(), ""));
    std::vector<const MidiString*> strings;
    for (const IMidiCtrl* ctrl : loaded.controls())
        if (const auto* s = dynamic_cast<const MidiString*>(ctrl))
            strings.push_back(s);
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0]->info().chars, 15);
    EXPECT_EQ(strings[0]->text(), "Part 1");
    EXPECT_EQ(strings[2]->text(), "Part 2") << "the placeholder takes the pass";
    // The attribute is read as hexadecimal, without a prefix.
    EXPECT_EQ(strings[0]->info().address, 0x460000u);
    EXPECT_FALSE(strings[0]->info().small);
    EXPECT_TRUE(strings[1]->info().small);
    EXPECT_EQ(strings[1]->info().height, 17) << "whatever the item says, unscaled";
    EXPECT_EQ(strings[1]->info().chars, 0) << "a negative count is none";
}

TEST_F(PanelLoaderTest, APatchSelectorTakesItsBanksFlagsAndParameter) {
    // The first selector sets the attributes under test and the second just a negative "chars", so
    // that one shows the defaults.
    define("<section name='T'><patch title='Sound' address='460010' reverse='1' banks='SET' "
           "no_names='1' category_section='CATS' change_on_byte='1' disable_send='1' "
           "disable_browse='1' allow_off='1' chars='4' no_title='1'/><patch chars='-2'/>"
           "</section>");
    Panel loaded(rig.window, ui::Vertical);
    ASSERT_TRUE(loaded.loadSection("T", Iter(), ""));
    // "no_title" on the first and the missing title on the second keep caption labels out, so the
    // two selectors are the whole list.
    ASSERT_EQ(loaded.controls().size(), 2u);
    const auto* full = dynamic_cast<const MidiPatchEdit*>(loaded.controls()[0]);
    const auto* bare = dynamic_cast<const MidiPatchEdit*>(loaded.controls()[1]);
    ASSERT_TRUE(full != nullptr && bare != nullptr);
    const PatchEditInfo& info = full->info();
    EXPECT_EQ(info.address, 0x460010u);
    EXPECT_TRUE(info.reversed);
    EXPECT_EQ(info.banks, "SET");
    EXPECT_EQ(info.category_section, "CATS");
    // Five flags share one check, so a failure here doesn't say which of them is missing.
    EXPECT_TRUE(info.no_names && info.change_on_byte && info.disable_send && info.disable_browse &&
                info.allow_off);
    EXPECT_EQ(info.chars, 4);
    const PatchEditInfo& plain = bare->info();
    EXPECT_FALSE(plain.hasAddress());
    // The negation covers the whole "or", so all five flags have to be false.
    EXPECT_FALSE(plain.no_names || plain.change_on_byte || plain.disable_send ||
                 plain.disable_browse || plain.allow_off);
    EXPECT_EQ(plain.chars, 0) << "a negative count is none";
    // A selector that has just been loaded holds no patch yet.
    EXPECT_EQ(bare->patch(), Patch(Patch::kNone));
}

TEST_F(PanelLoaderTest, AnEnvelopeTakesItsNodesFormAndLegendTitles) {
    // The "|" parts the nodes, so 'a;A|b;B' makes two. The envelopes divide the legend cases
    // between them: the first gives "label1" and leaves out "label2", the second does the reverse
    // with an empty text.
    define("<section name='T'><eg nodes='a;A|b;B' step='1' small='1' fixed_time='100' "
           "label1='Rate'/><eg label2=''/></section>");
    Panel loaded(rig.window, ui::Vertical);
    ASSERT_TRUE(loaded.loadSection("T", Iter(), ""));
    ASSERT_EQ(loaded.controls().size(), 2u);
    const auto* first = dynamic_cast<const MidiEgCtrl*>(loaded.controls()[0]);
    const auto* second = dynamic_cast<const MidiEgCtrl*>(loaded.controls()[1]);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->nodes().size(), 2u);
    EXPECT_TRUE(first->info().step);
    EXPECT_TRUE(first->info().small);
    EXPECT_EQ(first->info().fixed_time, 100);
    EXPECT_EQ(first->info().label1, "Rate");
    // A title that is absent falls back to a default, "Level" here and "Time" below.
    EXPECT_EQ(first->info().label2, "Level");
    EXPECT_EQ(second->info().label1, "Time");
    EXPECT_EQ(second->info().label2, "") << "a given empty title stays empty";
}

TEST_F(PanelLoaderTest, TheMarginsRepeatTheLastValueGiven) {
    // "5;7" sets left to 5 and top to 7, and right and bottom repeat the 7. In "5;" the empty
    // second value counts as 0 and is what gets repeated. A fifth value is ignored, and an empty
    // attribute leaves 9, 9, 9 and 12.
    const struct {
        const char* margins;
        ui::Margins expected;
    } cases[] = {
        {"5", {5, 5, 5, 5}},         {"5;7", {5, 7, 7, 7}}, {"5;", {5, 0, 0, 0}},
        {"1;2;3;4;5", {1, 2, 3, 4}}, {"", {9, 9, 9, 12}},
    };
    for (const auto& c : cases) {
        define(std::string("<section name='T' margins='") + c.margins + "'/>");
        Panel loaded(rig.window, ui::Vertical);
        ASSERT_TRUE(loaded.loadSection("T", Iter(), ""));
        const ui::Margins m = loaded.rowLayout()->margins();
        // The four sides are compared as vectors, so a failure prints all of them.
        EXPECT_EQ(std::vector<int>({m.left, m.top, m.right, m.bottom}),
                  std::vector<int>(
                      {c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.margins;
    }
}

TEST_F(PanelLoaderTest, SectionWidthsAndColumns) {
    // A width of 50 comes back 8 larger, as 58. A width of -1 is a case of its own with the result
    // 106, and a missing one gives 0.
    EXPECT_EQ(panel->sectionWidth(XmlElement("<section width='-1'/>")), 106);
    EXPECT_EQ(panel->sectionWidth(XmlElement("<section width='50'/>")), 58);
    EXPECT_EQ(panel->sectionWidth(XmlElement("<section/>")), 0);

    define("<section name='T'><check title='a'/><col width='10'/><col/><check title='b'/>"
           "</section>");
    ASSERT_TRUE(panel->loadSection("T", Iter(), ""));
    // The empty column between the two "col" elements is dropped.
    ui::HLayout* row = panel->rowLayout();
    ASSERT_EQ(row->childCount(), 2u);
    // A child of the row need not be a layout, hence the cast and the null check before its
    // margins are read.
    const auto* first = dynamic_cast<const ui::Layout*>(row->child(0));
    ASSERT_NE(first, nullptr);
    // The width of the first "col" becomes the right margin of the column it ends, and the left
    // margin stays 0.
    EXPECT_EQ(first->margins().right, 10);
    EXPECT_EQ(first->margins().left, 0);
}

TEST_F(PanelLoaderTest, TheIdentityKeyNamesTheSectionAndTheIndices) {
    define("<section name='Voice'/>");
    // Iter(Iter(2), 0) is an index 2 with an index 0 nested in it, and the key lists them from the
    // outside in.
    ASSERT_TRUE(panel->loadSection("Voice", Iter(Iter(2), 0), ""));
    EXPECT_EQ(panel->identityKey(), "Voice|2|0");
    // Once an address base is set, the key ends in it as six hexadecimal digits. The next load
    // also spells the name in lower case: it still finds "Voice", while the key keeps the spelling
    // it was asked for.
    panel->setAddressBase(0x1A00);
    ASSERT_TRUE(panel->loadSection("voice", Iter(), ""));
    EXPECT_EQ(panel->identityKey(), "voice|001A00");
    // Even a load that fails renews the key, which then names the section that wasn't found.
    EXPECT_FALSE(panel->loadSection("Missing", Iter(), ""));
    EXPECT_EQ(panel->identityKey(), "Missing|001A00");
    EXPECT_TRUE(panel->controls().empty());
}

TEST_F(PanelLoaderTest, TitlesPickAlternativesAndNameTheirIndex) {
    // Index 2 turns "xx" into 3 and picks the third of "A|B|C". Index 7 is past the end and takes
    // the last, while -1 leaves the text unsplit. For DrumKey, 0 is C0 and 6, six semitones up, is
    // F#0; "Osc" shows the index plus one, so 1 gives "Osc 2". A title and a type are joined by "
    // - ", but a horizontal panel leaves the type out.
    const struct {
        const char* element;
        int index;
        ui::Direction direction;
        const char* title;
    } cases[] = {
        {"<section title='Part xx'/>", 2, ui::Vertical, "Part 3"},
        {"<section title='A|B|C'/>", 2, ui::Vertical, "C"},
        {"<section title='A|B|C'/>", 7, ui::Vertical, "C"},
        {"<section title='A|B|C'/>", -1, ui::Vertical, "A|B|C"},
        {"<section type='DrumKey'/>", 6, ui::Vertical, "Drum Key F#0"},
        {"<section title='Kit' type='DrumKey'/>", 0, ui::Vertical, "Kit - Drum Key C0"},
        {"<section title='Filter' type='Osc'/>", 1, ui::Vertical, "Filter - Osc 2"},
        {"<section title='Filter' type='Osc'/>", 1, ui::Horizontal, "Filter"},
    };
    for (const auto& c : cases) {
        Panel titled(rig.window, c.direction);
        // The index is set directly, so calcTitle() can be tried on an element without loading a
        // section.
        titled.setFullIter(Iter(c.index));
        EXPECT_EQ(titled.calcTitle(XmlElement(c.element), true), c.title) << c.element;
    }
}

TEST_F(PanelLoaderTest, TheTabStripSelectsTheLastIndexAndRetitlesThePanel) {
    // iter='0' on the section gives the panel its index, as the load itself passes an empty
    // Iter().
    define("<section name='Kit' type='DrumKey' iter='0'><check title='k xx'/>"
           "<tabber tabs='a|b|c|d|e|f|g|h'/></section>");
    ASSERT_TRUE(panel->loadSection("Kit", Iter(), ""));
    auto* tabs = dynamic_cast<TabCtrl*>(panel->tabber());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(panel->title(), "Drum Key C0");
    // Eight tabs mean the indices 0 to 7. Selecting 6 changes the panel's index, and the title
    // follows from the new index.
    tabs->selectTab(6);
    EXPECT_EQ(panel->iterator().iterValue(0), 6);
    EXPECT_EQ(panel->title(), "Drum Key F#0");
    // 40 lies past the last tab, so the selection is ignored and not clamped to 7.
    tabs->selectTab(40);
    EXPECT_EQ(panel->iterator().iterValue(0), 6);
}

TEST_F(PanelLoaderTest, ThePianoSelectsADrumKeyWithinItsRange) {
    define("<section name='Kit' type='DrumKey' iter='0'><check title='k'/><piano/></section>");
    ASSERT_TRUE(panel->loadSection("Kit", Iter(), ""));
    // The piano takes the place of a tab strip and is reached through tabber() as well.
    auto* keys = dynamic_cast<PianoCtrl*>(panel->tabber());
    ASSERT_NE(keys, nullptr);
    // Key 24 stands for index 0, so a key's index is its number minus 24, and key 30 gives 6. A
    // keyData() of 1 marks the selected key.
    EXPECT_EQ(keys->piano().keyData(24, 0), 1);
    keys->keySignal(30);
    EXPECT_EQ(panel->iterator().iterValue(0), 6);
    EXPECT_EQ(panel->title(), "Drum Key F#0");
    EXPECT_EQ(keys->piano().keyData(30, 0), 1);
    // The mark moves with the selection: the old key loses it when the new one gets it.
    EXPECT_EQ(keys->piano().keyData(24, 0), 0);
    // 23 is one below the first key. A refused key must leave the index at the 6 selected before,
    // not reset or clamp it.
    for (int outside : {23, 97, -1, 200}) {
        keys->keySignal(outside);
        EXPECT_EQ(panel->iterator().iterValue(0), 6) << outside;
    }
}

TEST_F(PanelLoaderTest, ARangeTakesItsEndsFromTheLowAndHighAddresses) {
    // In an address "xx" takes the pass itself, counted from 0, and not the pass plus one as in a
    // title: pass 1 makes 460001 and 460101.
    define("<section name='T'><repeat count='2'><range title='Keys' low='4600xx' high='4601xx' "
           "note='1' max='100' piano='1' no_reverse='1'/></repeat><range title='Bare'/>"
           "</section>");
    ASSERT_TRUE(panel->loadSection("T", Iter(), ""));
    // Ranges get no caption label even when they have a title, so the list is the two passes plus
    // the bare one.
    ASSERT_EQ(panel->controls().size(), 3u);
    auto* second = dynamic_cast<MidiRange*>(panel->controls()[1]);
    ASSERT_NE(second, nullptr);
    const RangeInfo& info = second->info();
    EXPECT_EQ(info.address, 0x460001u) << "the repeat's index";
    EXPECT_EQ(info.paramHigh.address, 0x460101u);
    // "note" and "max" are given once on the element and reach the high end of the range too.
    EXPECT_TRUE(info.note && info.paramHigh.note);
    EXPECT_EQ(info.paramHigh.max, 100);
    EXPECT_TRUE(info.piano);
    EXPECT_TRUE(info.no_reverse);
    auto* bare = dynamic_cast<MidiRange*>(panel->controls()[2]);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->info().hasAddress()) << "no low address";
    EXPECT_FALSE(bare->info().paramHigh.hasAddress());
}

TEST_F(PanelLoaderTest, ANestedPanelLoadsItsSectionWithItsFlag) {
    // The flag of a "panel" element is the condition text its section is loaded with, so "solo"
    // lets the check through in the first nested panel although the outer load says "mute".
    define("<section name='Outer'><panel section='Inner' flag='solo' iter='1'/>"
           "<panel section='Inner'/></section>"
           "<section name='Inner'><check title='s' condition='solo'/></section>");
    ASSERT_TRUE(panel->loadSection("Outer", Iter(), "mute"));
    // iter='1' shows up in the key as "Inner|1", which tells this nested panel from the other.
    auto* flagged = dynamic_cast<Panel*>(panel->getPanel("Inner|1"));
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(Shape(*flagged), "check:s");
    // This lookup goes by the beginning of the key, so the caller needs no index.
    auto* plain = dynamic_cast<Panel*>(panel->getPanelStartingWith("Inner"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(flagged->parentPanel(), panel.get());
}

TEST_F(PanelLoaderTest, AGhostPanelHidesItsCaptionStrip) {
    // "ghost" can stand on the section or on the "panel" element that nests it. "Plain" is nested
    // with and without it, to show that the element alone can hide the strip.
    define("<section name='Ghost' title='G' ghost='1'><check title='g'/></section>"
           "<section name='Plain' title='P'><check title='p'/></section>"
           "<section name='Outer' title='O'><panel section='Plain' ghost='1'/>"
           "<panel section='Plain'/></section>");
    // "none" and "hidden" are kept apart: a ghost still has a strip, just one that isn't visible.
    // The std::string return makes EXPECT_EQ compare the text instead of pointers.
    const auto caption = [](const AbstractPanel* loaded) -> std::string {
        if (loaded == nullptr || loaded->captionStrip() == nullptr)
            return "none";
        return loaded->captionStrip()->isVisible() ? "shown" : "hidden";
    };
    Panel ghost(rig.window, ui::Vertical);
    ASSERT_TRUE(ghost.loadSection("Ghost", Iter(), ""));
    EXPECT_EQ(caption(&ghost), "hidden");
    ASSERT_TRUE(panel->loadSection("Outer", Iter(), ""));
    EXPECT_EQ(caption(panel.get()), "shown");
    ASSERT_EQ(panel->subPanels().size(), 2u);
    EXPECT_EQ(caption(panel->subPanels()[0]), "hidden") << "a ghost nested panel";
    EXPECT_EQ(caption(panel->subPanels()[1]), "shown");
}

// Sections that each hold two panels of the next, sixteen levels of them: no section nests
// itself, and none repeats, yet the panels double at each level, 65,535 in all.
std::string DoublingPanels() {
    // "T" is the first level with 1 panel, D1 comes to 2, D2 to 4, and so on to D15 with 32,768;
    // the sum is 2^16 - 1.
    std::string text = "<section name='T'><panel section='D1'/><panel section='D1'/></section>";
    for (int level = 1; level < 16; ++level) {
        const std::string next = "<panel section='D" + std::to_string(level + 1) + "'/>";
        // The last level, D15, stays empty, so the name "D16" made in its pass goes unused and the
        // nesting ends there.
        text += "<section name='D" + std::to_string(level) + "'>" +
                (level < 15 ? next + next : std::string()) + "</section>";
    }
    return text;
}

// Each definition is run through each way into the loader. Without caps the first two would never
// end, and the repeat of 64 by 64 would build 4096 controls.
TEST_F(PanelLoaderTest, DefinitionsWithoutEndStopAtACapWithOneDebugLine) {
    // Each definition, and what its debug line says: the section whose load reached a cap.
    const struct {
        // A std::string and not a pointer, since DoublingPanels() returns a temporary that a
        // pointer would outlive.
        std::string definitions;
        const char* line;
    } cases[] = {
        {"<template name='loop'><check title='t'/><include template='loop'/></template>"
         "<section name='T'><include template='loop'/></section>",
         "\"T\""},
        {"<section name='T'><check title='n'/><panel section='T'/></section>", "\"T\""},
        {"<section name='T'><repeat count='100000000'><check title='r'/></repeat></section>",
         "\"T\""},
        {"<section name='T'><repeat count='64'><repeat count='64'><check title='r'/></repeat>"
         "</repeat></section>",
         "\"T\""},
        {"<section name='T'><repeat count='5000'><check title='r'/></repeat></section>", "\"T\""},
        // An inner repeat leaves the outer one's passes as it found them, and the next inner
        // repeat counts them.
        {"<section name='T'><repeat count='64'><repeat count='1'><check title='r'/></repeat>"
         "<repeat count='64'><check title='r'/></repeat></repeat></section>",
         "passes 1024"},
        // The cap counts every panel, row and control built, not the nested panel alone.
        {DoublingPanels(), "too many elements"},
    };
    // Every way into the loader holds the caps: the rows of a tabbed panel are loaded within
    // the bounds of the load that builds it, or within its own.
    const struct {
        const char* name;
        // Loads the section and returns the count instead of the panel, which is gone once the
        // function returns.
        std::function<size_t()> load;
    } entries[] = {
        {"a panel",
         [this] {
             Panel loaded(rig.window, ui::Vertical);
             EXPECT_TRUE(loaded.loadSection("T", Iter(), ""));
             return ControlsBuilt(&loaded);
         }},
        {"a tabbed panel",
         [this] {
             TabPanel loaded(rig.window);
             EXPECT_TRUE(loaded.loadSection("T", Iter(), ""));
             return ControlsBuilt(&loaded);
         }},
        {"a tabbed panel in a panel",
         [this] {
             // The debug line still has to name "T" where the case asks for it, although this load
             // was started for "Outer".
             Panel loaded(rig.window, ui::Vertical);
             EXPECT_TRUE(loaded.loadSection("Outer", Iter(), ""));
             return ControlsBuilt(&loaded);
         }},
        {"a panel dialog of a tabbed section",
         [this] {
             LaunchInfo launch;
             launch.section = "T";
             launch.offline = true;
             const PanelDlg dialog(rig.window.windowId(), launch);
             // The section's own tab='1' makes the dialog build a tabbed panel. The cast confirms
             // it, so the count below really goes through rows.
             EXPECT_NE(dynamic_cast<TabPanel*>(dialog.panel()), nullptr);
             return ControlsBuilt(dialog.panel());
         }},
    };
    for (const auto& c : cases) {
        for (const auto& entry : entries) {
            // Emptied before each load, because exactly one line is expected from it.
            debug.clear();
            std::string tabbed = c.definitions;
            // 8 is the length of "name='T'". Each definition has to contain that text: otherwise
            // find() returns npos and replace() throws.
            tabbed.replace(tabbed.find("name='T'"), 8, "name='T' tab='1'");
            // "Outer" is added for all the entries, though just the tabbed panel in a panel loads
            // it.
            define(tabbed + "<section name='Outer'><panel tab='1' section='T'/></section>");
            const size_t built = entry.load();
            // This has to end the test on failure, since the next check reads debug[0].
            ASSERT_EQ(debug.size(), 1u) << entry.name << ": " << c.definitions;
            EXPECT_NE(debug[0].find(c.line), std::string::npos) << debug[0];
            // A load that fills a panel up to a cap and keeps the result would show here: a repeat
            // may reach 1024 passes, far above 32.
            EXPECT_LT(built, 32u) << entry.name << ": " << c.definitions;
        }
    }
}

// A repeat's passes count for the repeats inside it only, and nesting counts levels, not
// elements: a definition within the caps builds every control it asks for.
TEST_F(PanelLoaderTest, RepeatsWithinTheCapsBuildEveryControl) {
    std::string deepest = "<check title='d'/>";
    // The check is wrapped from the inside out in 30 repeats of one pass each, so the depth grows
    // while the product of the passes stays 1.
    for (int level = 0; level < 30; ++level)
        deepest = "<repeat count='1'>" + deepest + "</repeat>";
    // Repeats in a row add up and nested ones multiply: 40 + 40 is 80, 32 * 32 is 1024, 20 * (8 +
    // 8) is 320. If the passes of a finished repeat carried over to the next, 40 * 40 and 20 * 8 *
    // 8 would exceed the 1024 passes allowed and those loads would stop.
    const struct {
        const char* what;
        std::string body;
        size_t controls;
    } cases[] = {
        {"two repeats one after the other",
         "<repeat count='40'><check title='a'/></repeat><repeat count='40'><check title='b'/>"
         "</repeat>",
         80},
        {"a repeat inside a repeat, 1024 passes",
         "<repeat count='32'><repeat count='32'><check title='r'/></repeat></repeat>", 1024},
        {"two repeats one after the other inside a repeat",
         "<repeat count='20'><repeat count='8'><check title='a'/></repeat><repeat count='8'>"
         "<check title='b'/></repeat></repeat>",
         320},
        {"a repeat of panels that repeat", "<repeat count='16'><panel section='S'/></repeat>",
         16 * 40},
        {"repeats nested to the deepest level", deepest, 1},
    };
    for (const auto& c : cases) {
        debug.clear();
        // Section "S" is defined for each case but used by the repeat of panels: 16 panels with 40
        // checks each make 640.
        define("<section name='T'>" + c.body +
               "</section><section name='S'><repeat count='40'>"
               "<check title='s'/></repeat></section>");
        Panel loaded(rig.window, ui::Vertical);
        ASSERT_TRUE(loaded.loadSection("T", Iter(), "")) << c.what;
        EXPECT_EQ(ControlsBuilt(&loaded), c.controls) << c.what;
        // No debug line means that no cap was reached, even at exactly 1024 passes.
        EXPECT_TRUE(debug.empty()) << c.what << ": " << (debug.empty() ? "" : debug[0]);
    }
}

TEST_F(PanelLoaderTest, AHeaderRowLabelsRunsOfMultiTitles) {
    // Neighbours with the same multi title form a run: c1 and c2 share "A", so a single label
    // covers both.
    const char* const titles[] = {"A", "A", "B", "B"};
    Panel row(rig.window, ui::Horizontal);
    for (int i = 0; i < 4; ++i) {
        CheckInfo info = Item<CheckInfo>("c" + std::to_string(i + 1));
        info.multi_title = titles[i];
        // Passing &row puts the check box into this row and not into the fixture's panel.
        add<MidiCheckBox>(info, &row);
    }
    Panel header(rig.window, ui::Horizontal);
    // The header is made from the controls the row has at this moment, so the row has to be filled
    // first.
    header.loadAsHeader(row);
    EXPECT_EQ(Shape(header), "label:A label:c3 label:B");
    EXPECT_TRUE(header.isHeaderRow());
    // The run's label is as wide as its controls and the gap between them.
    const int runWidth = row.controls()[0]->widget()->defaultWidth() +
                         row.controls()[1]->widget()->defaultWidth() + 2;
    EXPECT_EQ(header.controls()[0]->widget()->defaultWidth(), runWidth);
    // The cast is unchecked; it holds because the shape above has a label in second place.
    EXPECT_TRUE(static_cast<const LabelInfo*>(header.controls()[1]->gInfo())->center);
}

} // namespace
} // namespace kvtest
