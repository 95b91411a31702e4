/*
 * Checks the piano's two libraries: the live set, whose user bank has 160 fixed slots, and the
 * sound library, a list that grows. The tests cover the columns and texts the lists show, the
 * names that memory pages take from the user bank, the shipped factory file, and the import of
 * sound files. The fixture installs the message format and the library factory before a device
 * makes anything. Expected bytes and names come from KvPianoSound, which builds a sound's dump
 * independently of the libraries under test.
 */
#include "library/kv/KvLibraries.h"
#include "core/files/ResourceFiles.h"
#include "core/values/Archive.h"
#include "device_kv/SoundDump.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/edit/PatchListEdits.h"
#include "midi/banks/DeviceBank.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
#include "ui/themes/ColorFunctions.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using kvtest::KvPianoSound;
using Bytes = std::vector<uint8_t>;

Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The 12 blocks of the sound as the piano sends them, without header and footer.
Bytes Blocks(const KvPianoSound& sound) {
    Bytes blocks;
    // The blocks are joined in table order, which is the order the import relies on to tell where
    // one sound ends and the next begins.
    for (size_t i = 0; i < KvSoundBlocks().size(); ++i)
        blocks =
            Joined({blocks, kvtest::KvBulkMessage(KvSoundBlocks()[i].address, sound.block(i))});
    return blocks;
}

// Messages first to end (not included) of back-to-back messages.
Bytes Messages(const Bytes& bytes, size_t first, size_t end) {
    // Counts messages by their closing F7. The count goes up only after the byte has been taken,
    // so the F7 stays with the message it ends. In a full dump message 0 is the header, 1 to 12
    // are the blocks and 13 is the footer.
    Bytes part;
    size_t index = 0;
    for (uint8_t byte : bytes) {
        if (index >= first && index < end)
            part.push_back(byte);
        index += byte == 0xF7 ? 1 : 0;
    }
    return part;
}

class KvLibraries : public testing::Test {
protected:
    void SetUp() override {
        InstallVorelSysex();
        // The device makes no library of its own without this factory.
        m_device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }

    std::unique_ptr<Library> Make(int kind) {
        return std::unique_ptr<Library>(m_device.createLibrary(kind));
    }
    // A sound dump holding the factory sound.
    std::unique_ptr<PatchDump> Factory(int number) {
        // Goes through the same bytes the piano would send for its edit buffer, so the dump is
        // filled by parsing and not by setting fields.
        auto dump = m_device.createPatchDump(0);
        const auto bytes = KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
        dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
        return dump;
    }

    kvtest::TestApp m_app;
    Vorel m_device;
};

TEST_F(KvLibraries, TheDeviceMakesItsTwoKindsAndNoOther) {
    const auto live = Make(Vorel_Libraries::LiveSetLibrary);
    ASSERT_TRUE(dynamic_cast<All_Library*>(live.get()));
    EXPECT_EQ(live->name(), "Live Set Library");
    ASSERT_EQ(live->children().size(), 1u);
    auto* sounds = dynamic_cast<SoundPatchGroup*>(live->children()[0].get());
    ASSERT_TRUE(sounds) << "the user bank is a SoundPatchGroup";
    EXPECT_EQ(sounds->bank(), Vorel::USER_BANK);
    // 160 slots are 20 pages of 8 sounds.
    EXPECT_EQ(sounds->itemCount(), 160);
    EXPECT_EQ(sounds->dumpType(), 0);
    EXPECT_FALSE(live->hasDepends());

    const auto library = Make(Vorel_Libraries::SoundLibrary);
    ASSERT_TRUE(dynamic_cast<Sound_Library*>(library.get()));
    EXPECT_EQ(library->name(), "Sound Library");
    EXPECT_EQ(library->itemCount(), 0);
    EXPECT_EQ(library->type(), 1);
    EXPECT_FALSE(library->hasDepends());

    EXPECT_EQ(Make(2), nullptr);
    EXPECT_EQ(m_device.createPatchDump(1), nullptr);
    EXPECT_EQ(m_device.createBankPatchGroup(0x3F00), nullptr) << "other banks get the plain group";
    // A second device, since the fixture's own already has the factory.
    Vorel plain;
    EXPECT_EQ(plain.createLibrary(0), nullptr) << "without the factory the device makes none";
}

TEST_F(KvLibraries, BothGroupsAnswerTheirColumns) {
    const auto live = Make(0);
    const auto library = Make(1);
    struct Case {
        const char* what;
        const Library& group;
        std::vector<std::string> headers;
        std::vector<int> widths;
        int number, comment;
        std::vector<bool> sortable;
    };
    // The header lists are longer than the width lists on purpose: the extra entries ask for
    // columns past the last one, which must give an empty text. A number column of -1 means that
    // the group has none.
    const std::vector<Case> cases = {
        {"user bank",
         *live->children()[0],
         {"Name", "Number", "Comments", ""},
         {196, 68, 0},
         1,
         2,
         {true, false, true}},
        {"sound library", *library, {"Name", "Comments", "", ""}, {196, 0}, -1, 1, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The widths have one entry for each real column, so their count is the expected column
        // count.
        EXPECT_EQ(c.group.columns(), int(c.widths.size()));
        for (size_t column = 0; column < c.headers.size(); ++column)
            EXPECT_EQ(c.group.headerText(int(column)), c.headers[column]);
        for (size_t column = 0; column < c.widths.size(); ++column) {
            EXPECT_EQ(c.group.headerWidth(int(column)), c.widths[column]);
            EXPECT_EQ(c.group.canSort(int(column)), c.sortable[column]);
        }
        EXPECT_EQ(c.group.getNumberColumn(), c.number);
        EXPECT_EQ(c.group.getCategoryColumn(), -1);
        EXPECT_EQ(c.group.getCommentColumn(), c.comment);
    }
}

TEST_F(KvLibraries, TheUserBankListsPagesInShadedRunsOfEight) {
    const auto live = Make(0);
    auto& sounds = static_cast<SoundPatchGroup&>(*live->children()[0]);
    // Row 10 counts from 0: 10 / 8 + 1 is page 2 and 10 % 8 + 1 is slot 3, shown as "2-3".
    sounds.patchDumpAt(10)->copyPatchDump(*Factory(3));
    sounds.patchDumpAt(10)->m_comment = "soft";
    EXPECT_EQ(sounds.itemText(10, 0), "Soft Upright");
    EXPECT_EQ(sounds.itemText(10, 1), "2-3");
    EXPECT_EQ(sounds.itemText(10, 2), "soft");
    EXPECT_EQ(sounds.itemText(10, 3), "");
    EXPECT_EQ(sounds.itemText(0, 0), "(empty)");
    EXPECT_FALSE(sounds.itemColor(10, 0));
    // The shading changes every eight rows: 0 to 7 and 16 to 23 are plain, 8 to 15 and from 24 on
    // are shaded. The rows tested sit at the edges of these runs.
    for (int row : {0, 7, 16, 23})
        EXPECT_FALSE(sounds.rowBkColor(row)) << row;
    for (int row : {8, 15, 24})
        EXPECT_EQ(sounds.rowBkColor(row), ui::SeparatorColor(10)) << row;
}

TEST_F(KvLibraries, TheSoundLibraryListsNameAndComment) {
    const auto library = Make(1);
    auto& group = static_cast<SoundTypeGroup&>(*library);
    // addPatchDump() returns the dump now in the group, so the comment is set on the stored one.
    group.addPatchDump(Factory(0))->m_comment = "Factory";
    EXPECT_EQ(group.itemText(0, 0), "Concert Grand");
    EXPECT_EQ(group.itemText(0, 1), "Factory");
    // A column or a row past the end gives an empty text instead of failing.
    EXPECT_EQ(group.itemText(0, 2), "");
    EXPECT_EQ(group.itemText(1, 0), "");
}

// Each memory page names the user sounds of its eight slots, down to the last page (page 20,
// sounds 153 to 160); the others are "(empty)".
TEST_F(KvLibraries, MemoryPagesTakeTheirNamesFromTheUserBank) {
    struct Case {
        const char* page;
        uint16_t bank;
        int sound;
        int factory;
    };
    // Page n is bank 0x3F00 + n - 1, and its first sound is (n - 1) * 8. Sound 17 is thus slot 1
    // of page 3 (16 + 1), and sound 159 is slot 7 of page 20 (152 + 7), both counted from 0.
    const Case cases[] = {
        {"Page 1", 0x3F00, 0, 2},
        {"Page 3", 0x3F02, 17, 1},
        {"Page 20", 0x3F13, 159, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A fresh library for each case, so that only the one sound put in below has a name.
        const auto live = Make(0);
        auto& sounds = static_cast<SoundPatchGroup&>(*live->children()[0]);
        sounds.patchDumpAt(c.sound)->copyPatchDump(*Factory(c.factory));
        const auto names = live->getBankNames(*m_device.createBank(c.page, c.bank, 8));
        ASSERT_EQ(names.size(), 8u);
        for (int slot = 0; slot < 8; ++slot) {
            const bool filled = slot == c.sound % 8;
            EXPECT_EQ(names[slot], filled ? KvPianoSound::Factory(c.factory).name() : "(empty)")
                << "slot " << slot + 1;
        }
    }
}

TEST_F(KvLibraries, OtherBanksAndSlotsTheUserBankLacksKeepTheirNames) {
    const auto live = Make(0);
    // Bank 0x3F14 comes right after the last page, 0x3F13, and so must not be taken for a page.
    DeviceBank* other = m_device.createBank("Other", 0x3F14, 2);
    EXPECT_EQ(live->getBankNames(*other), other->m_names);

    // A user group with fewer slots than the pages need gives "(empty)" for the missing ones.
    All_Library shortLibrary(&m_device);
    auto& shortSounds = static_cast<SoundPatchGroup&>(*shortLibrary.children()[0]);
    shortSounds.patchDumpAt(17)->copyPatchDump(*Factory(1));
    // Sounds 0 to 17 remain. Page 3 needs 16 to 23, so its slot 1 (sound 17) still has a name
    // while slot 2 (sound 18) has no dump behind it.
    shortSounds.patches().list().resize(18);
    const auto cut = shortLibrary.getBankNames(*m_device.createBank("Page 3", 0x3F02, 8));
    EXPECT_EQ(cut[1], "Studio Grand");
    EXPECT_EQ(cut[2], "(empty)");
    // Page 20 starts at sound 152, wholly past the end of the shortened list, and must still give
    // eight names.
    EXPECT_EQ(shortLibrary.getBankNames(*m_device.createBank("Page 20", 0x3F13, 8)).size(), 8u);
}

TEST_F(KvLibraries, TheShippedFactoryLibraryHoldsThePianosFactorySounds) {
    LibraryDoc doc(std::unique_ptr<Library>(Make(1)));
    ASSERT_TRUE(doc.fromFile(GetAssetPath("PRESET.slibkv"))) << "PRESET.slibkv: " << doc.m_error;
    auto& group = static_cast<SoundTypeGroup&>(*doc.library());
    // Asserted, not just expected, because the loop below reads 16 rows.
    ASSERT_EQ(group.itemCount(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const PatchDump& sound = *group.patchDumpAt(i);
        EXPECT_EQ(sound.name(), KvPianoSound::Factory(i).name());
        EXPECT_EQ(sound.m_comment, "Factory");
        // Comparing the whole dump catches differences in the sound's data that the name and
        // comment would not show.
        Buffer bytes;
        sound.toBuffer(bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                  KvPianoSound::Factory(i).dump(Vorel::EDIT_BUFFER));
    }
    Archive stored;
    // Stored straight after loading, with no edit between, so any difference in the bytes comes
    // from reading or writing the file.
    ASSERT_TRUE(doc.storeDocument(stored));
    Buffer written, shipped;
    stored.toBuffer(written);
    shipped.fromFile(GetAssetPath("PRESET.slibkv"));
    EXPECT_EQ(written, shipped) << "the library writes the shipped file back byte for byte";
}

// A sound file that holds less than a whole sound must not come in as one (the initial sound
// would fill its gaps), nor one whose messages the piano would reject; every whole sound of a
// file comes in, in file order, and the file is named when any of it was left out.
TEST_F(KvLibraries, ImportTakesEachWholeSoundOfAFileAndNoPartOfOne) {
    const auto F = [](int number) { return KvPianoSound::Factory(number); };
    const Bytes first = F(1).dump(Vorel::EDIT_BUFFER);
    // Dumped for another address than the edit buffer. The imported sound is still compared with
    // an edit buffer dump below, so the import has to bring it to that address.
    const Bytes second = F(2).dump(0x0102);
    // Header and 11 blocks: whole messages, but not the whole sound.
    const Bytes withoutLastBlock = Messages(first, 0, 12);
    // The last six blocks and the footer: the rest of a sound whose start was lost.
    const Bytes withoutStart = Messages(first, 7, 14);
    // One byte too few in block 6 here, and one too many in the last block below. Dumping
    // recomputes the framing, so the size is the only thing wrong.
    KvPianoSound shortBlock = F(3);
    shortBlock.block(6).pop_back();
    KvPianoSound longBlock = F(3);
    longBlock.block(11).push_back(0);
    // One name byte changed: the file's checksum is left as it was, or made right.
    KvPianoSound renamed = F(1);
    renamed.block(1)[0] = 'T';
    Bytes damaged = first;
    // Finds the first data byte of the second block: 13 bytes of header message, then the whole
    // first block message (13 bytes around its data), then the 11 bytes that stand before the data
    // of a block. The other 2 of those 13 follow the data.
    const size_t nameByte = 13 + (13 + size_t(KvSoundBlocks()[0].size)) + 11;
    // Only the data byte changes, so the checksum in that message no longer fits.
    damaged[nameByte] = 'T';
    // Guards the offset above: the properly renamed sound must have its new letter at the same
    // place, or the damage would hit some other byte.
    ASSERT_EQ(renamed.dump(Vorel::EDIT_BUFFER)[nameByte], 'T');
    // A well-formed message that belongs to the piano but not to a sound.
    const Bytes systemBlock =
        kvtest::KvBulkMessage(KvSystemBlock().address, KvInitialBlockData(KvSystemBlock()));
    // The import's reasons are compared as whole texts, so a changed wording there has to be
    // repeated here.
    constexpr const char* kOnlyPart = "only part of a sound";
    constexpr const char* kPartLeftOut = "part of a sound, left out (its whole sounds came in)";
    constexpr const char* kDamaged = "damaged: a message fails its checksum";
    // `sounds` lists what must come in, in file order. An empty `reason` means that the file must
    // not be reported at all.
    struct Case {
        const char* what;
        Bytes file;
        std::vector<KvPianoSound> sounds;
        std::string reason;
    };
    // A sound counts only when its 12 blocks arrive whole and in order, and pieces of two sounds
    // are never joined. In the case with two halves, blocks 0 to 5 of one sound and 6 to 11 of
    // another would fill the table, but the second header parts them. In the partial dump the
    // footer does so, and where neither is present, a block that breaks the order starts a new
    // sound. A repeated last block is a part of its own and leaves the finished sound before it
    // intact.
    const Case cases[] = {
        {"a whole sound", first, {F(1)}, ""},
        {"cut inside a message", Bytes(first.begin(), first.begin() + 200), {}, kOnlyPart},
        {"cut between messages", withoutLastBlock, {}, kOnlyPart},
        {"a block cut short", shortBlock.dump(Vorel::EDIT_BUFFER), {}, kOnlyPart},
        {"a block too long", longBlock.dump(Vorel::EDIT_BUFFER), {}, kOnlyPart},
        // The sound after one with a block of the wrong size is read afresh, whichever way the
        // first one ends: by its footer, or by the block order.
        {"a block cut short, then a whole sound",
         Joined({shortBlock.dump(Vorel::EDIT_BUFFER), second}),
         {F(2)},
         kPartLeftOut},
        {"a block too long, then a whole sound",
         Joined({longBlock.dump(Vorel::EDIT_BUFFER), second}),
         {F(2)},
         kPartLeftOut},
        {"a sound's blocks with one cut short, then a sound's blocks",
         Joined({Blocks(shortBlock), Blocks(F(2))}),
         {F(2)},
         kPartLeftOut},
        {"two sounds back to back", Joined({first, second}), {F(1), F(2)}, ""},
        {"two sounds without headers and footers",
         Joined({Blocks(F(2)), Blocks(F(1))}),
         {F(2), F(1)},
         ""},
        {"a whole sound, then one cut short",
         Joined({second, withoutLastBlock}),
         {F(2)},
         kPartLeftOut},
        {"one cut short, then a whole sound",
         Joined({withoutLastBlock, second}),
         {F(2)},
         kPartLeftOut},
        {"one without its start, then a whole sound",
         Joined({withoutStart, second}),
         {F(2)},
         kPartLeftOut},
        {"one without its start, then a sound without header",
         Joined({withoutStart, Blocks(F(2))}),
         {F(2)},
         kPartLeftOut},
        // A capture begun late: no header or footer closes the first sound, the block order does.
        {"blocks without the first two, then a sound's blocks",
         Joined({Messages(Blocks(F(1)), 2, 12), Blocks(F(2))}),
         {F(2)},
         kPartLeftOut},
        {"the first half of a sound, then the second half of another behind its header",
         Joined({Messages(first, 0, 7), Messages(second, 0, 1), Messages(second, 7, 14)}),
         {},
         kOnlyPart},
        {"a partial dump, then the rest of a sound without header",
         Joined({Messages(first, 0, 7), Messages(first, 13, 14), Messages(Blocks(F(2)), 6, 12)}),
         {},
         kOnlyPart},
        {"a sound's blocks, then its last block again",
         Joined({Blocks(F(1)), Messages(Blocks(F(1)), 11, 12)}),
         {F(1)},
         kPartLeftOut},
        {"a system block alone", systemBlock, {}, "not a sound of this piano"},
        // Another message among its blocks does not cut the sound; the import leaves it out.
        {"a system block among a sound's blocks",
         Joined({Messages(first, 0, 7), systemBlock, Messages(first, 7, 14)}),
         {F(1)},
         ""},
        {"one changed data byte", damaged, {}, kDamaged},
        {"one changed data byte, its checksum made right",
         renamed.dump(Vorel::EDIT_BUFFER),
         {renamed},
         ""},
        {"a whole sound, then a damaged one",
         Joined({second, damaged}),
         {F(2)},
         "a damaged sound, left out (its whole sounds came in)"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path serves each case, so the file is truncated on opening and nothing of a
        // longer earlier case remains.
        const std::string path = folder / "sound.syx";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        // A new document for each case, so the item count is that of this import alone.
        LibraryDoc doc(Make(Vorel_Libraries::SoundLibrary));
        auto& group = static_cast<SoundTypeGroup&>(*doc.library());
        std::vector<SkippedFile> skipped;
        const ListChange change = ImportFiles(doc, group, -1, {path}, "KV", &skipped);
        // The change is to be finished exactly when at least one sound came in; a file that gives
        // none must leave the list unchanged.
        EXPECT_EQ(change.finish, !c.sounds.empty());
        EXPECT_EQ(group.itemCount(), int(c.sounds.size()));
        // Bounded by both counts, so a wrong number of sounds is reported by the check above and
        // does not read past the group's end.
        for (size_t row = 0; row < c.sounds.size() && int(row) < group.itemCount(); ++row) {
            Buffer bytes;
            group.patchDumpAt(int(row))->toBuffer(bytes);
            EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), c.sounds[row].dump(Vorel::EDIT_BUFFER))
                << "row " << row;
        }
        // A file can be reported even though sounds of it came in: the reason then tells that a
        // part was left out.
        EXPECT_EQ(skipped.empty() ? std::string() : skipped.front().reason, c.reason);
        // One file gives at most one entry, however many of its parts were left out.
        EXPECT_LE(skipped.size(), 1u);
    }
}

} // namespace
