/*
 * Opens PropertiesDlg over one or several patches, types into its boxes, ends it, and compares the
 * names, categories and comments of the patches afterwards. The dialog works on raw pointers to
 * patches the fixtures own, and edits reach them when it ends with ModalOk. The first fixture uses
 * the fake library device, the second a Vorel with a factory sound, whose name has other rules.
 * Tests that loop over cases on the fake device rebuild the patches before each dialog, since an
 * earlier OK has changed them.
 */
#include "library/dialogs/PropertiesDlg.h"
#include "DialogFixture.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "editor/controls/edit/MidiEdit.h"
#include "support/piano/KvPianoSound.h"
#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

// Two named patches with comments and an empty one, of the fake device (8-character names,
// category 1), whose full category names the dialog offers.
class PropertiesDlgTest : public LibraryDialogFixture {
protected:
    PropertiesDlgTest() {
        // Categories count from 0 in this table: 1 reads as "Keyboards" and 2 as "Pads and
        // Strings".
        device.addIni("[CATEGORIES_FULL]\n=None\n=Keyboards\n=Pads and Strings\n");
        makePatches();
    }

    // Destroys the previous patches, so pointers from an earlier pick() are dead afterwards. Call
    // it before building the dialog, not while one is open.
    void makePatches() {
        patches.clear();
        for (const char* name : {"Grand", "Organ"})
            patches.push_back(MakePatch(device, name));
        patches[0]->m_comment = "bright";
        patches[1]->m_comment = "church";
        patches.push_back(device.createPatchDump(7));
    }

    // Keeps the order of rows and hands out pointers that patches still owns. Rows are not checked
    // and must lie between 0 and 2.
    std::vector<PatchDump*> pick(const std::vector<int>& rows) const {
        std::vector<PatchDump*> out;
        for (int row : rows)
            out.push_back(patches[size_t(row)].get());
        return out;
    }
    // The placeholder tells a patch without data from one whose name is blank.
    Texts names() const {
        Texts out;
        for (const auto& patch : patches)
            out.push_back(patch->empty() ? "<no messages>" : patch->name());
        return out;
    }
    Texts categories() const {
        Texts out;
        for (const auto& patch : patches)
            out.push_back(patch->printCategory(true));
        return out;
    }
    Texts comments() const {
        Texts out;
        for (const auto& patch : patches)
            out.push_back(patch->m_comment);
        return out;
    }

    // Row 0 is "Grand", row 1 is "Organ" and row 2 is the empty patch; the expected lists below
    // follow this order.
    std::vector<std::unique_ptr<PatchDump>> patches;
    // The library window's device, as the dialog is given it.
    MidiDeviceClient client{&device};
};

TEST_F(PropertiesDlgTest, OnePatchShowsItsOwnTextsAndSeveralShowKeep) {
    PropertiesDlg one(pick({1}), &client);
    EXPECT_EQ(one.windowTitle(), "Patch Properties");
    ASSERT_NE(one.nameBox, nullptr);
    EXPECT_EQ(one.name(), "Organ");
    EXPECT_EQ(one.comment(), "church");
    ASSERT_NE(one.categoryField, nullptr);
    EXPECT_EQ(one.category(), "Keyboards");
    EXPECT_EQ(field(*one.nameBox).maxLength, 8) << "the name parameter's size";
    EXPECT_EQ(field(*one.commentsBox).maxLength, 0);

    PropertiesDlg two(pick({0, 1}), &client);
    EXPECT_EQ(two.name(), PropertiesDlg::kKeep);
    EXPECT_EQ(two.comment(), PropertiesDlg::kKeep);
    // Both patches are in "Keyboards" here, so the keep text appears for several patches even
    // where their values agree.
    EXPECT_EQ(two.category(), PropertiesDlg::kKeep);
    EXPECT_EQ(two.device(), &device);
}

// Over patches of two categories the field shows "<keep>": OK leaves each its own, a chosen
// category goes into every patch with data, and a text the table lacks changes nothing.
TEST_F(PropertiesDlgTest, TheCategoryRowKeepsOrSetsEveryPatchsCategory) {
    // An unset chosen leaves the field as the dialog filled it; categories is the expected result
    // for all three patches, the empty one last.
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        Texts categories;
    };
    const std::vector<Case> cases = {
        {"kept", {}, {"Keyboards", "Pads and Strings", ""}},
        {"chosen", "None", {"None", "None", ""}},
        {"not in the table", "Brass", {"Keyboards", "Pads and Strings", ""}},
    };
    for (const Case& c : cases) {
        makePatches();
        // Moves "Organ" to "Pads and Strings", so a kept category can be told from one category
        // written into both patches.
        patches[1]->setCategory(2, true);
        PropertiesDlg dlg(pick({0, 1, 2}), &client);
        ASSERT_NE(dlg.categoryField, nullptr);
        EXPECT_EQ(dlg.category(), PropertiesDlg::kKeep) << c.what;
        if (c.chosen)
            dlg.categoryField->setText(*c.chosen);
        dlg.endDialog(ui::ModalOk);
        EXPECT_EQ(categories(), c.categories) << c.what;
        // The name box was not touched, so OK must not write its keep text as a name.
        EXPECT_EQ(names(), (Texts{"Grand", "Organ", "<no messages>"})) << c.what;
    }
}

TEST_F(PropertiesDlgTest, OnePatchsCategoryIsChosenFromTheTable) {
    PropertiesDlg dlg(pick({0}), &client);
    ASSERT_NE(dlg.categoryField, nullptr);
    dlg.categoryField->changeValueText("Pads and Strings");
    EXPECT_EQ(dlg.category(), "Pads and Strings");
    EXPECT_EQ(categories(), (Texts{"Keyboards", "Keyboards", ""})) << "nothing before OK";
    dlg.endDialog(ui::ModalOk);
    EXPECT_EQ(categories(), (Texts{"Pads and Strings", "Keyboards", ""}));
}

TEST_F(PropertiesDlgTest, OkAppliesTheChangedBoxesToEveryPatchAndOtherEndingsNothing) {
    // The expected names and comments cover all three patches, not just the picked rows, so a
    // change to a patch outside the selection fails too.
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::optional<std::string> name; // typed, when set
        std::optional<std::string> comment;
        int ending;
        Texts names;
        Texts comments;
    };
    // An empty string is typed like any other text: in the second case it clears both comments,
    // while an unset value leaves the box alone. "<keep>" has 6 characters and would fit the 8 of
    // a name, yet "Organ" stays, so that text means no change even for a single patch.
    const std::vector<Case> cases = {
        {"only the comment of two",
         {0, 1},
         {},
         "new",
         ui::ModalOk,
         {"Grand", "Organ", "<no messages>"},
         {"new", "new", ""}},
        {"both fields of two",
         {0, 1},
         "Piano",
         "",
         ui::ModalOk,
         {"Piano", "Piano", "<no messages>"},
         {"", "", ""}},
        {"keep typed as a single patch's name",
         {1},
         "<keep>",
         "x",
         ui::ModalOk,
         {"Grand", "Organ", "<no messages>"},
         {"bright", "x", ""}},
        {"an empty patch gets the comment but no name",
         {2, 0},
         "Pad",
         "both",
         ui::ModalOk,
         {"Pad", "Organ", "<no messages>"},
         {"both", "church", "both"}},
        {"cancel",
         {0, 1},
         "Piano",
         "new",
         ui::ModalCancel,
         {"Grand", "Organ", "<no messages>"},
         {"bright", "church", ""}},
    };
    for (const Case& c : cases) {
        makePatches();
        PropertiesDlg dlg(pick(c.rows), &client);
        if (c.name)
            field(*dlg.nameBox).type(*c.name);
        if (c.comment)
            field(*dlg.commentsBox).type(*c.comment);
        dlg.endDialog(c.ending);
        EXPECT_EQ(names(), c.names) << c.what;
        EXPECT_EQ(comments(), c.comments) << c.what;
    }
}

TEST_F(PropertiesDlgTest, ReturnInTheModalDialogAppliesItsBoxes) {
    PropertiesDlg dlg(pick({0}), &client);
    // Queued before doModal(), which does not return until the dialog ends; the step then runs
    // inside the modal loop and its Return key ends it.
    later([&] {
        field(*dlg.commentsBox).type("warm");
        press(dlg, ui::Key_Return);
    });
    EXPECT_EQ(dlg.doModal(), ui::ModalOk);
    EXPECT_EQ(comments(), (Texts{"warm", "church", ""}));
}

TEST_F(PropertiesDlgTest, AKindWithoutANameGetsNoNameRow) {
    std::vector<std::unique_ptr<PatchDump>> plain;
    plain.push_back(std::make_unique<PatchDump>(&device));
    // The plain dump holds a real message, so the absent rows come from its kind and not from a
    // lack of data.
    plain.back()->fromBuffer(patches[0]->front());
    PropertiesDlg dlg({plain.back().get()}, &client);
    EXPECT_EQ(dlg.nameBox, nullptr);
    EXPECT_EQ(dlg.name(), "");
    EXPECT_EQ(dlg.categoryField, nullptr);
    EXPECT_EQ(dlg.category(), "");
    field(*dlg.commentsBox).type("plain");
    dlg.endDialog(ui::ModalOk);
    EXPECT_EQ(plain.back()->m_comment, "plain");
}

// What a library file keeps of a comment: 255 bytes, never part of a character.
TEST_F(PropertiesDlgTest, TheCommentIsCutAtTheLastWholeCharacterWithin255Bytes) {
    const std::string a254(254, 'a');
    const std::string a253(253, 'a');
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The kept texts are 255, 255, 254, 255, 253 and 254 bytes long. The cut falls at 255 unless a
    // character lies across it; then that whole character goes, as with 253 letters and the three
    // bytes of the euro sign, 256 in all, which leave 253.
    const std::vector<Case> cases = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::string(255, 'a')},
        {a254 + "\xC3\xA9", a254},              // é across bytes 255 and 256
        {a253 + "\xC3\xA9", a253 + "\xC3\xA9"}, // é ends at byte 255
        {a253 + "\xE2\x82\xAC", a253},          // € across bytes 254 to 256
        {a254 + "\xF0\x9F\x8E\xB9", a254},      // a four-byte character across 255 to 258
    };
    for (const Case& c : cases) {
        makePatches();
        PropertiesDlg dlg(pick({0}), &client);
        field(*dlg.commentsBox).type(c.typed);
        dlg.endDialog(ui::ModalOk);
        EXPECT_EQ(patches[0]->m_comment, c.kept) << c.typed.size() << " bytes typed";
    }
}

// A KV sound: a 15-character name parameter whose writer makes every character ASCII.
class KvPropertiesDlgTest : public LibraryDialogFixture {
protected:
    // The new dump gets the bytes of a factory sound's edit buffer, so it has data and a name to
    // edit.
    KvPropertiesDlgTest() {
        InstallVorelSysex();
        sound = piano.createPatchDump(0);
        const auto bytes = KvPianoSound::Factory(1).dump(Vorel::EDIT_BUFFER);
        sound->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    }

    // Declared before client and sound, so it is destroyed after both; client holds its address.
    Vorel piano;
    MidiDeviceClient client{&piano};
    std::unique_ptr<PatchDump> sound;
};

TEST_F(KvPropertiesDlgTest, AKvSoundHasNoCategoryRow) {
    PropertiesDlg dlg({sound.get()}, &client);
    EXPECT_EQ(dlg.categoryField, nullptr);
}

TEST_F(KvPropertiesDlgTest, TheNameIsCutTo15CharactersAndWrittenAsAscii) {
    // The limit counts characters, not bytes. In the third text the 15th character is the blank
    // after "Grand", which the name read back no longer shows; a cut at 15 bytes would have ended
    // at "Gra". Each non-ASCII character becomes one question mark, however many bytes it had.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Concert Grand Piano", "Concert Grand P"},
        {"Caf\xC3\xA9 Piano", "Caf? Piano"},
        {"Fl\xC3\xBCgel \xE2\x82\xAC Grand Piano", "Fl?gel ? Grand"},
        {"Short", "Short"},
    };
    // One sound is renamed again and again, so "Short" at the end also shows that nothing of the
    // longer name before it remains.
    for (const auto& [typed, written] : cases) {
        PropertiesDlg dlg({sound.get()}, &client);
        ASSERT_NE(dlg.nameBox, nullptr);
        EXPECT_EQ(field(*dlg.nameBox).maxLength, 15);
        field(*dlg.nameBox).type(typed);
        dlg.endDialog(ui::ModalOk);
        EXPECT_EQ(sound->name(), written) << typed;
    }
}

} // namespace
} // namespace kvtest
