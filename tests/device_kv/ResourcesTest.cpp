/*
 * Checks that the shipped resources load as their kind and that the KV device gets the expected
 * banks, tables and settings. The first test walks the resource source folder and hands each file
 * to CheckShippedFile, which chooses a check by extension and returns an empty text for success,
 * so a failed comparison prints the reason. The ShippedDefinitions tests each get a fresh Vorel
 * and compare what it holds with names and numbers written out here, so a change to those
 * definitions has to be repeated in this code.
 */
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "core/ini/IniFile.h"
#include "core/values/Buffer.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/DeviceTable.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Empty when the raw bytes are a sound file: KV bulk-dump messages, F0 to F7 each, with nothing
// before, between or after them; else what is wrong.
std::string CheckBulkMessages(const std::string& bytes) {
    InstallVorelSysex();
    size_t start = 0;
    int count = 0;
    while (start < bytes.size()) {
        // char may be signed, and F0 would then be negative and never equal 0xF0 without the cast.
        if (static_cast<uint8_t>(bytes[start]) != 0xF0)
            return "a byte outside a message at " + std::to_string(start);
        const size_t end = bytes.find('\xF7', start);
        if (end == std::string::npos)
            return "an unfinished message at " + std::to_string(start);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + start);
        // The span takes in both F0 and F7: for F0 43 F7, start is 0 and end is 2, so 3 bytes go
        // in.
        if (!Sysex(std::span<const uint8_t>(data, end + 1 - start)).isValidBulk())
            return "message " + std::to_string(count) + " is no valid bulk dump";
        ++count;
        start = end + 1;
    }
    return count > 0 ? std::string() : "no message";
}

// Empty when the shipped file loads as its kind; else what is wrong.
std::string CheckShippedFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string extension = file.extension().string();
    if (extension == ".ini" || extension == ".xml") {
        // Asks by file name alone, so the packed copy is tested and not the file the path leads
        // to.
        const std::string text = LoadResourceString(name);
        if (text.empty())
            return "the packed copy does not unpack";
        if (extension == ".xml")
            return {};
        IniFile ini;
        ini.addString(text);
        return ini.problems().empty() ? std::string() : ini.problems().front();
    }
    if (extension == ".kvsound")
        return CheckBulkMessages(qv::file_to_string(GetAssetPath(name)));
    // A new kind of resource fails here until it gets a branch above.
    return "no known kind of resource";
}

TEST(ShippedResources, EveryFileLoadsAsItsKind) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KV_RESOURCE_SOURCE)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "CMakeLists.txt")
            continue;
        EXPECT_EQ(CheckShippedFile(entry.path()), "") << "resources/" << name;
        ++checked;
    }
    // Keeps an empty folder, where the loop checks nothing, from passing.
    EXPECT_GT(checked, 0);
}

TEST(ShippedResources, AFileOfAnUnknownKindIsNamedAsFailing) {
    EXPECT_EQ(CheckShippedFile("resources/notes.txt"), "no known kind of resource");
    // Framed correctly by F0 and F7, so it gets as far as isValidBulk.
    EXPECT_EQ(CheckBulkMessages(std::string("\xF0\x43\xF7", 3)), "message 0 is no valid bulk dump");
    EXPECT_EQ(CheckBulkMessages(std::string("\x01", 1)), "a byte outside a message at 0");
    EXPECT_EQ(CheckBulkMessages(""), "no message");
    // The edit buffer's header and footer: the shortest sound file there is.
    Buffer bytes;
    // Two messages of 13 bytes. In the header the counted bytes 08 0E 7F 00 add up to 149, and the
    // checksum 6B (107) brings that to 256, whose low seven bits are 0; the footer has 150 and 6A
    // (106).
    bytes.fromString(
        "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7 F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7");
    const ByteSpan span = bytes.subspan(0);
    const std::string file(span.begin(), span.end());
    EXPECT_EQ(CheckBulkMessages(file), "");
    // The added F0 stands at offset 26 = 2 x 13 and has no F7 behind it.
    EXPECT_EQ(CheckBulkMessages(file + '\xF0'), "an unfinished message at 26");
}

// The KV device as the programs build it, with a private, empty configuration folder.
class ShippedDefinitions : public testing::Test {
protected:
    // Members are built in order and destroyed in reverse, so app is in place for the device's
    // whole life.
    kvtest::TestApp app;
    Vorel device;
};

TEST_F(ShippedDefinitions, SoundMemoryIsOneBankOf160FactoryNames) {
    const std::vector<std::string> factory = {
        "Concert Grand", "Studio Grand", "Bright Grand", "Soft Upright",
        "Tine Classic",  "Tine Phaser",  "Reed Drive",   "Pluck Wah",
        "Digital EP",    "Organ Jazz",   "Organ Full",   "Grand & Strings",
        "Grand & Pad",   "Tine & Pad",   "Bass & Grand", "Synth Lead"};
    BankSet set(&device, "SOUNDS_ALL");
    ASSERT_EQ(set.banks().size(), 1u);
    const DeviceBank& sounds = *set.banks()[0];
    EXPECT_EQ(sounds.m_bank, Vorel::USER_BANK);
    EXPECT_EQ(sounds.m_name, "Sounds");
    EXPECT_EQ(set.text(&sounds), "Sound Memory");
    ASSERT_EQ(sounds.count(), 160);
    for (int k = 0; k < 160; ++k)
        EXPECT_EQ(sounds.m_names[static_cast<size_t>(k)],
                  k < 16 ? factory[static_cast<size_t>(k)] : "Init Sound")
            << k;
    EXPECT_EQ(device.printBank(Vorel::USER_BANK), "Sounds");
}

TEST_F(ShippedDefinitions, VoicesAreTwentyPagesOfEight) {
    BankSet set(&device, "VOICES");
    ASSERT_EQ(set.banks().size(), 20u);
    for (uint16_t k = 0; k < 20; ++k) {
        const DeviceBank& page = *set.banks()[k];
        // The banks run from 3F00 to 3F13, while the page names count from 1.
        EXPECT_EQ(page.m_bank, 0x3F00 + k);
        EXPECT_EQ(page.m_name, "Page " + std::to_string(k + 1));
        EXPECT_EQ(page.count(), 8);
        EXPECT_EQ(set.text(&page), "Pages");
    }
    EXPECT_EQ(set.totalPatchesCount(), 160);
}

TEST_F(ShippedDefinitions, PatchTextsUseTheShippedBankNames) {
    EXPECT_EQ(device.printBank(Vorel::USER_BANK), "Sounds");
    EXPECT_EQ(device.printBankNumber(Vorel::USER_BANK), "");
    // The bytes 3F, 02 and 05 print as 63, 2 and 6: only the last number counts from 1.
    EXPECT_EQ(device.printPatch(Patch(0x3F0205)), "063/002:006"); // no bank set read yet
    device.loadBankSet("VOICES");
    // Bank 3F02 is the third page, so its name now replaces the two bank numbers; printBankNumber
    // below still gives the numbers.
    EXPECT_EQ(device.printPatch(Patch(0x3F0205)), "Page 3:006");
    EXPECT_EQ(device.printPatchNumber(Patch(0x3F0205)), "Page 3:006");
    EXPECT_EQ(device.printBankNumber(0x3F02), "063/002");
    EXPECT_EQ(device.printPatch(Patch(Patch::kNone)), "");
    // In bank 7F7F the sound prints as page and slot of eight: 13 = 1 x 8 + 5, both counted from
    // 1, gives 2-6.
    EXPECT_EQ(device.printPatch(Patch(0x7F7F00 | 13)), "2-6.");
}

TEST_F(ShippedDefinitions, ZoneBanksNameTheExternalBank) {
    BankSet set(&device, "ZONE_BANKS");
    ASSERT_EQ(set.banks().size(), 1u);
    EXPECT_EQ(set.banks()[0]->m_bank, 0);
    EXPECT_EQ(set.banks()[0]->count(), 128);
}

TEST_F(ShippedDefinitions, EveryValueTableHasItsEntries) {
    struct Case {
        const char* table;
        size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"NOTES", 128, "C-2", "G8"},
        {"ZONE_MODES", 3, "Basic", "Off"},
        {"KEYBOARD_SIDES", 3, "Whole", "Right of split"},
        {"VELOCITY_CURVES", 3, "Soft", "Hard"},
        {"REVERB_TYPES", 6, "Room", "Cathedral"},
        {"DELAY_TYPES", 4, "Mono", "Tape"},
        {"DELAY_SYNC", 6, "Off", "1/16"},
        {"LID_POSITIONS", 4, "Closed", "Removed"},
        {"AMP_TYPES", 4, "Clean", "Tube"},
        {"FX1_TYPES", 3, "Tremolo", "Ring"},
        {"FX2_TYPES", 4, "Phaser", "Wah"},
        {"PERC_HARMONIC", 2, "Second", "Third"},
        {"SLOW_FAST", 2, "Slow", "Fast"},
        {"VIBRATO_TYPES", 7, "Off", "Chorus 3"},
        {"MEQ_LOW_FREQ", 8, "40 Hz", "400 Hz"},
        {"MEQ_MID_FREQ", 17, "200 Hz", "8.0 kHz"},
        {"MEQ_MID_Q", 4, "0.5", "4.0"},
        {"MEQ_HIGH_FREQ", 6, "2 kHz", "12 kHz"},
        {"TOUCH_CURVES", 4, "Light", "Fixed"},
        {"PEDAL_POLARITY", 2, "Normal", "Reversed"},
        {"AUTO_POWER_OFF", 4, "Off", "120 min"},
        {"PIANO_VOICES", 24, "Grand 1", "Expansion 8"},
        {"EPIANO_VOICES", 27, "Tine 1", "Expansion 8"},
        {"SUB_VOICES", 100, "Organ 1", "Expansion 8"},
    };
    // The last value is expected to be count - 1, so 5 for the six reverb types. The voice tables
    // are left out of that check because they end with expansion voice 7.
    for (const Case& c : cases) {
        const DeviceTable& table = *device.createTable(c.table);
        ASSERT_EQ(table.size(), c.count) << c.table;
        EXPECT_EQ(table.front().name, c.first) << c.table;
        EXPECT_EQ(table.back().name, c.last) << c.table;
        // Plain tables are numbered by position.
        if (std::string_view(c.table).find("VOICES") == std::string_view::npos)
            EXPECT_EQ(table.back().value, static_cast<int>(c.count) - 1) << c.table;
    }
}

TEST_F(ShippedDefinitions, VoiceTablesFollowTheSectionVoiceNumbering) {
    struct Case {
        const char* table;
        std::vector<std::pair<const char*, int>> groups; // category and its voice count
    };
    // The eight expansion voices come on top of these groups: 16 + 8, 19 + 8 and 92 + 8 give the
    // sizes 24, 27 and 100 expected above.
    const Case cases[] = {
        {"PIANO_VOICES", {{"Grand", 9}, {"Upright", 3}, {"Layer", 2}, {"Vintage", 2}}},
        {"EPIANO_VOICES", {{"Tine", 7}, {"Reed", 3}, {"Pluck", 3}, {"Digital", 6}}},
        {"SUB_VOICES", {{"Organ", 29}, {"Strings", 12}, {"Pad", 11}, {"Synth", 40}}},
    };
    for (const Case& c : cases) {
        const DeviceTable& table = *device.createTable(c.table);
        size_t i = 0;
        // The numbers run on across the groups: in PIANO_VOICES, Grand takes 256 to 264 and
        // Upright starts at 265. Starting at 256 keeps them apart from the expansion voices, which
        // use 0 to 7.
        int value = 256;
        for (const auto& [group, count] : c.groups)
            for (int k = 1; k <= count; ++k, ++i, ++value) {
                ASSERT_LT(i, table.size()) << c.table;
                EXPECT_EQ(table[i].value, value) << c.table << " " << i;
                EXPECT_EQ(table[i].group, group) << c.table << " " << i;
                // With start position 0, rfind can match only at the front, so 0 means that the
                // name begins with the group.
                EXPECT_EQ(table[i].name.rfind(group, 0), 0u) << c.table << " " << i;
            }
        // i goes on from the groups, so the expansion voices have to follow directly after them.
        for (int k = 0; k < 8; ++k, ++i) {
            ASSERT_LT(i, table.size()) << c.table;
            EXPECT_EQ(table[i].value, k) << c.table;
            EXPECT_EQ(table[i].fullPathName(), "Expansion|Expansion " + std::to_string(k + 1));
        }
    }
}

} // namespace

// The device reads the system settings panel itself, so the librarian and the editor both open
// it; the sound panels are the editor's own and stay out of it.
TEST_F(ShippedDefinitions, TheDeviceHoldsTheSystemSettingsPanel) {
    ASSERT_NE(device.xml().m_root, nullptr);
    const XmlElement& root = *device.xml().m_root;
    // findElement gives null when nothing matches, which the checks below use both ways: the
    // settings have to be there, the sound sections must not.
    const XmlElement* settings = root.findElement("section", "name", "System:Settings");
    ASSERT_NE(settings, nullptr);
    const XmlElement* files = settings->findElement("file", "title", "Sound Files");
    EXPECT_NE(files, nullptr);
    EXPECT_NE(settings->findElement("combo", "id", "touch"), nullptr);
    EXPECT_EQ(root.findElement("section", "name", "Sound:Common"), nullptr);
    EXPECT_EQ(root.findElement("section", "name", "Sound:Controllers"), nullptr);
}
