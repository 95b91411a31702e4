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
    for (size_t i = 0; i < KvSoundBlocks().size(); ++i)
        blocks =
            Joined({blocks, kvtest::KvBulkMessage(KvSoundBlocks()[i].address, sound.block(i))});
    return blocks;
}

class KvLibraries : public testing::Test {
protected:
    void SetUp() override {
        InstallVorelSysex();
        m_device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }

    std::unique_ptr<Library> Make(int kind) {
        return std::unique_ptr<Library>(m_device.createLibrary(kind));
    }
    // A sound dump holding the factory sound.
    std::unique_ptr<PatchDump> Factory(int number) {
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
    sounds.patchDumpAt(10)->copyPatchDump(*Factory(3));
    sounds.patchDumpAt(10)->m_comment = "soft";
    EXPECT_EQ(sounds.itemText(10, 0), "Soft Upright");
    EXPECT_EQ(sounds.itemText(10, 1), "2-3");
    EXPECT_EQ(sounds.itemText(10, 2), "soft");
    EXPECT_EQ(sounds.itemText(10, 3), "");
    EXPECT_EQ(sounds.itemText(0, 0), "(empty)");
    EXPECT_FALSE(sounds.itemColor(10, 0));
    for (int row : {0, 7, 16, 23})
        EXPECT_FALSE(sounds.rowBkColor(row)) << row;
    for (int row : {8, 15, 24})
        EXPECT_EQ(sounds.rowBkColor(row), ui::SeparatorColor(10)) << row;
}

TEST_F(KvLibraries, TheSoundLibraryListsNameAndComment) {
    const auto library = Make(1);
    auto& group = static_cast<SoundTypeGroup&>(*library);
    group.addPatchDump(Factory(0))->m_comment = "Factory";
    EXPECT_EQ(group.itemText(0, 0), "Concert Grand");
    EXPECT_EQ(group.itemText(0, 1), "Factory");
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
    const Case cases[] = {
        {"Page 1", 0x3F00, 0, 2},
        {"Page 3", 0x3F02, 17, 1},
        {"Page 20", 0x3F13, 159, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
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
    DeviceBank* other = m_device.createBank("Other", 0x3F14, 2);
    EXPECT_EQ(live->getBankNames(*other), other->m_names);

    // A user group with fewer slots than the pages need gives "(empty)" for the missing ones.
    All_Library shortLibrary(&m_device);
    auto& shortSounds = static_cast<SoundPatchGroup&>(*shortLibrary.children()[0]);
    shortSounds.patchDumpAt(17)->copyPatchDump(*Factory(1));
    shortSounds.patches().list().resize(18);
    const auto cut = shortLibrary.getBankNames(*m_device.createBank("Page 3", 0x3F02, 8));
    EXPECT_EQ(cut[1], "Studio Grand");
    EXPECT_EQ(cut[2], "(empty)");
    EXPECT_EQ(shortLibrary.getBankNames(*m_device.createBank("Page 20", 0x3F13, 8)).size(), 8u);
}

TEST_F(KvLibraries, TheShippedFactoryLibraryHoldsThePianosFactorySounds) {
    LibraryDoc doc(std::unique_ptr<Library>(Make(1)));
    ASSERT_TRUE(doc.fromFile(GetAssetPath("PRESET.slibkv"))) << "PRESET.slibkv: " << doc.m_error;
    auto& group = static_cast<SoundTypeGroup&>(*doc.library());
    ASSERT_EQ(group.itemCount(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const PatchDump& sound = *group.patchDumpAt(i);
        EXPECT_EQ(sound.name(), KvPianoSound::Factory(i).name());
        EXPECT_EQ(sound.m_comment, "Factory");
        Buffer bytes;
        sound.toBuffer(bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                  KvPianoSound::Factory(i).dump(Vorel::EDIT_BUFFER));
    }
    Archive stored;
    ASSERT_TRUE(doc.storeDocument(stored));
    Buffer written, shipped;
    stored.toBuffer(written);
    shipped.fromFile(GetAssetPath("PRESET.slibkv"));
    EXPECT_EQ(written, shipped) << "the library writes the shipped file back byte for byte";
}

// A sound file that holds less than a whole sound must not come in as one (the initial sound
// would fill its gaps), and every whole sound of a file comes in, in file order.
TEST_F(KvLibraries, ImportTakesEachWholeSoundOfAFileAndNoPartOfOne) {
    const Bytes first = KvPianoSound::Factory(1).dump(Vorel::EDIT_BUFFER);
    const Bytes second = KvPianoSound::Factory(2).dump(0x0102);
    // Without its last block and footer: whole messages, but not the whole sound.
    const auto footerAndLastBlock = std::ptrdiff_t(13 + 13 + KvSoundBlocks().back().size);
    const Bytes withoutLastBlock(first.begin(), first.end() - footerAndLastBlock);
    // Without its header and first six blocks: the rest of a sound whose start was lost.
    std::ptrdiff_t firstBlocks = 13;
    for (size_t i = 0; i < 6; ++i)
        firstBlocks += std::ptrdiff_t(13 + KvSoundBlocks()[i].size);
    const Bytes withoutStart(first.begin() + firstBlocks, first.end());
    KvPianoSound shortBlock = KvPianoSound::Factory(3);
    shortBlock.block(11).pop_back();
    struct Case {
        const char* what;
        Bytes file;
        std::vector<int> factory;
    };
    const Case cases[] = {
        {"a whole sound", first, {1}},
        {"cut inside a message", Bytes(first.begin(), first.begin() + 200), {}},
        {"cut between messages", withoutLastBlock, {}},
        {"a block cut short", shortBlock.dump(Vorel::EDIT_BUFFER), {}},
        {"two sounds back to back", Joined({first, second}), {1, 2}},
        {"two sounds without headers and footers",
         Joined({Blocks(KvPianoSound::Factory(2)), Blocks(KvPianoSound::Factory(1))}),
         {2, 1}},
        {"a whole sound, then one cut short", Joined({second, withoutLastBlock}), {2}},
        {"one cut short, then a whole sound", Joined({withoutLastBlock, second}), {2}},
        // Its footer ends the first: the second's first half does not make it whole.
        {"one without its start, then a whole sound", Joined({withoutStart, second}), {2}},
        {"one without its start, then a sound without header",
         Joined({withoutStart, Blocks(KvPianoSound::Factory(2))}),
         {2}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "sound.syx";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        LibraryDoc doc(Make(Vorel_Libraries::SoundLibrary));
        auto& group = static_cast<SoundTypeGroup&>(*doc.library());
        const ListChange change = ImportFiles(doc, group, -1, {path}, "KV");
        EXPECT_EQ(change.finish, !c.factory.empty());
        EXPECT_EQ(group.itemCount(), int(c.factory.size()));
        for (size_t row = 0; row < c.factory.size() && int(row) < group.itemCount(); ++row) {
            Buffer bytes;
            group.patchDumpAt(int(row))->toBuffer(bytes);
            EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
                      KvPianoSound::Factory(c.factory[row]).dump(Vorel::EDIT_BUFFER))
                << "row " << row;
        }
    }
}

} // namespace
