/*
 * Checks how edited bank and table names are kept in ini files in a device's own folder and laid
 * over the definitions when a device is made again. The tests change names through a bank or a
 * table, compare the file text, then build a second device on the same configuration folder, so
 * that an edited name can only have come from the file. Damaged, oversized and half-written files
 * show that the definitions or the previous file survive. One test runs without an application
 * core and so has no folder to write to.
 */
#include "BankTestDevice.h"
#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/ini/IniFile.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/DeviceTable.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kvtest::BankTestDevice;

// Bank 63,0 is 0x3F00, since 63 is 0x3F. Total=4 with two names listed gives four programs, the
// last two shown as "---".
constexpr const char* kDefinitions = "[SET]\n=63,0,Pages|Page 1\n"
                                     "[Page 1]\nTotal=4\n=Grand\n=Tine\n"
                                     "[TYPES]\n=Room\n=Hall\n=Plate\n";

// A device with an application core whose configuration folder is private to the test.
class UserFiles : public testing::Test {
protected:
    UserFiles() { device->loadBankSet("SET"); }

    std::unique_ptr<BankTestDevice> makeDevice() {
        return std::make_unique<BankTestDevice>(kDefinitions);
    }
    DeviceBank& bank() { return *device->getBank(0x3F00); }
    std::string bankFile() const { return device->getUserBankFile(0x3F00); }
    // Replacing the device drops every name held in memory, so what comes back was read from the
    // definitions and the user file. Call bank() again afterwards rather than keeping a reference
    // across this call.
    std::vector<std::string> reread() {
        device = makeDevice();
        device->loadBankSet("SET");
        return bank().m_names;
    }

    // Must stay above device: members are initialized in this order, and makeDevice() needs the
    // running core to get its folder.
    kvtest::TestApp app;
    std::unique_ptr<BankTestDevice> device = makeDevice();
};

TEST_F(UserFiles, TheDeviceFolderIsMadeInTheConfigurationFolder) {
    EXPECT_EQ(device->m_deviceFolder, app.app().configFolder() + "/CMidiDevice/Test");
    EXPECT_TRUE(PathIsFolder(device->m_deviceFolder));
    EXPECT_EQ(bankFile(), device->m_deviceFolder + "/3F00.ini");
    EXPECT_EQ(device->getUserTableFile("TYPES"), device->m_deviceFolder + "/TYPES.ini");
    EXPECT_EQ(device->getMacroFile(), device->m_deviceFolder + "/macro.dat");
}

// Slashes are removed and dots kept, so "../x" becomes "..x" and cannot climb out of the root. An
// empty name leaves the root itself, with its trailing slash.
TEST_F(UserFiles, TheFolderNameIsMadeFileSafeAndMayBeEmpty) {
    const std::string root = app.app().configFolder() + "/CMidiDevice/";
    EXPECT_EQ(BankTestDevice({}, "").m_deviceFolder, root);
    EXPECT_EQ(BankTestDevice({}, "../x").m_deviceFolder, root + "..x");
}

TEST_F(UserFiles, TableNamesCanOnlyNameAFileInTheDeviceFolder) {
    EXPECT_EQ(device->getUserTableFile("../../evil"), device->m_deviceFolder + "/....evil.ini");
    // Nothing is left of this name once the slash is removed, so there is no path at all rather
    // than a file called ".ini".
    EXPECT_EQ(device->getUserTableFile("/"), "");
}

// A plain TEST without the fixture, so no TestApp exists. The empty paths make storeUserData()
// report failure instead of writing to the working folder.
TEST(UserFilesWithoutCore, NoFolderIsMadeAndNothingIsWritten) {
    BankTestDevice device(kDefinitions);
    device.loadBankSet("SET");
    EXPECT_EQ(device.m_deviceFolder, "");
    EXPECT_EQ(device.getUserBankFile(0x3F00), "");
    EXPECT_FALSE(device.getBank(0x3F00)->storeUserData());
    EXPECT_FALSE(device.createTable("TYPES")->storeUserData());
}

TEST_F(UserFiles, StoredBankNamesAreWrittenWholeAndReadBack) {
    bank().store(2, "My Pad");
    EXPECT_EQ(qv::file_to_string(bankFile()), "[Page 1]\n=Grand\n=Tine\n=My Pad\n=---\n");
    // A blank name clears its program to "---", while "(empty)" leaves the name already there,
    // here "My Pad". The fourth program is not in the list and keeps its "---".
    bank().store({"A", "", "(empty)"});
    EXPECT_EQ(reread(), (std::vector<std::string>{"A", "---", "My Pad", "---"}));
}

TEST_F(UserFiles, NamesWithLineBreaksReadBackAtTheirOwnPositions) {
    // A raw line break would start a new line in the file and shift the names after it, so breaks
    // become spaces. The 70000 characters are cut to fit one line with its "=", because an
    // overlong line would also cost the names that follow it.
    bank().store({"Two\nLines", "Carriage\r", std::string(70000, 'x'), "Last"});
    const auto names = reread();
    EXPECT_EQ(names[0], "Two Lines");
    EXPECT_EQ(names[1], "Carriage ");
    EXPECT_EQ(names[2].size(), IniFile::kMaxLineLength - 2);
    EXPECT_EQ(names[3], "Last");
}

TEST_F(UserFiles, StoringBeyondTheBankWritesNothing) {
    // With four programs the last valid index is 3, so 4 is the first one outside. Not even an
    // unchanged file is created.
    bank().store(4, "Beyond");
    EXPECT_FALSE(FileExists(bankFile()));
}

TEST_F(UserFiles, DeletingUserDataBringsBackTheDefinitions) {
    bank().store(0, "Mine");
    bank().deleteUserData();
    EXPECT_FALSE(FileExists(bankFile()));
    EXPECT_EQ(bank().m_names, (std::vector<std::string>{"Grand", "Tine", "---", "---"}));
}

TEST_F(UserFiles, APresetBankIgnoresTheUserFile) {
    bank().store(0, "Mine");
    device = makeDevice();
    // The presets must be filled in before the bank set is loaded, which is why reread() is not
    // used here. The file still holds "Mine" at this point.
    device->presets = {0x3F00};
    device->loadBankSet("SET");
    EXPECT_EQ(bank().m_names[0], "Grand");
}

TEST_F(UserFiles, ACorruptBankFileLosesNothing) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    const std::string longLine(IniFile::kMaxLineLength + 10, 'j');
    // Names fill the programs in file order, and programs without a usable name keep the
    // definition's. Names past the fourth are dropped, a Total in the user file has no effect, and
    // an item with a huge number is skipped without using up a place, so "c" lands at index 1.
    // After an overlong line nothing more is taken. The first text needs its length, 11, because
    // it contains a zero byte.
    const Case cases[] = {
        {"junk bytes", std::string("\x01\xFF\0junk\n=\xC3(", 11), {"Grand", "Tine", "---", "---"}},
        {"another section", "[Page 2]\n=X\n=Y\n", {"Grand", "Tine", "---", "---"}},
        {"more names than programs", "[Page 1]\n=a\n=b\n=c\n=d\n=e\n=f\n", {"a", "b", "c", "d"}},
        {"a total that would resize", "[Page 1]\nTotal=100000\n=a\n", {"a", "Tine", "---", "---"}},
        {"a negative total", "[Page 1]\nTotal=-1\n=a\n", {"a", "Tine", "---", "---"}},
        {"a huge item number", "[Page 1]\n=a\n99999999=b\n=c\n", {"a", "c", "---", "---"}},
        {"an overlong line",
         "[Page 1]\n=a\n=" + longLine + "\n=c\n=d\n",
         {"a", "Tine", "---", "---"}},
        {"an empty file", "", {"Grand", "Tine", "---", "---"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(bankFile(), c.text)) << c.what;
        EXPECT_EQ(reread(), c.names) << c.what;
        EXPECT_EQ(bank().count(), 4) << c.what;
        // An equal size shows that loading a damaged file does not rewrite it, so the user can
        // still rescue its contents.
        EXPECT_EQ(qv::file_to_string(bankFile()).size(), c.text.size()) << "read only: " << c.what;
    }
}

TEST_F(UserFiles, ABankFileTooLargeForItsKindIsNotReadAndLosesNothing) {
    ASSERT_TRUE(WriteFileAtomically(bankFile(), "[Page 1]\n=Mine\n"));
    // The file grows by zeros behind a valid "Mine", so getting "Grand" back proves that the start
    // was not read either.
    std::filesystem::resize_file(bankFile(), FileLimit::Settings + 1);
    kvtest::LogCapture log;
    EXPECT_EQ(reread(), (std::vector<std::string>{"Grand", "Tine", "---", "---"}));
    EXPECT_TRUE(log.has("Not read: " + bankFile() +
                        ": The file is too large (16777217 bytes, at most 16777216)"))
        << testing::PrintToString(log.entries);
    EXPECT_EQ(std::filesystem::file_size(bankFile()), FileLimit::Settings + 1);
}

TEST_F(UserFiles, AFailedWriteKeepsTheOldFileWhole) {
    bank().store(0, "Kept");
    const std::string before = qv::file_to_string(bankFile());
    // A file-size limit makes the write fail half-way, as a full disk would.
    bool written = true;
    {
        // The name of 5000 characters cannot fit in 1024 bytes. The inner scope lifts the limit
        // before the checks below run.
        kvtest::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        bank().setName(1, std::string(5000, 'n'));
        written = bank().storeUserData();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(qv::file_to_string(bankFile()), before);
    // Counting "tmp" files as well shows that the failed write left no partial file beside the old
    // one.
    EXPECT_EQ(EnumFiles(device->m_deviceFolder, {"ini", "tmp"}, false).size(), 1u);
}

TEST_F(UserFiles, TableNamesRoundTripByPosition) {
    DeviceTable* table = device->createTable("TYPES");
    (*table)[1].name = "Big Hall";
    ASSERT_TRUE(table->storeUserData());
    EXPECT_EQ(qv::file_to_string(device->getUserTableFile("TYPES")),
              "[TYPES]\n=Room\n=Big Hall\n=Plate\n");
    // The table pointer belongs to the old device and is not used past this line. printData()
    // finds the table on the new device without a createTable() call.
    device = makeDevice();
    EXPECT_EQ(device->printData(1, "TYPES"), "Big Hall");
    EXPECT_EQ(device->getPrintedData("Big Hall", "TYPES"), 1);
    device->createTable("TYPES")->deleteUserData();
    EXPECT_EQ(device->printData(1, "TYPES"), "Hall");
    EXPECT_FALSE(FileExists(device->getUserTableFile("TYPES")));
}

TEST_F(UserFiles, AnEmptyItemInATableFileLeavesThatEntry) {
    // The item without a value still takes up position 1, so "Huge Plate" lands on entry 2 and
    // "Hall" stays.
    ASSERT_TRUE(qv::string_to_file("[TYPES]\n=Small Room\n1=\n=Huge Plate\n",
                                   device->getUserTableFile("TYPES")));
    const DeviceTable& table = *device->createTable("TYPES");
    EXPECT_EQ(table[0].name, "Small Room");
    EXPECT_EQ(table[1].name, "Hall");
    EXPECT_EQ(table[2].name, "Huge Plate");
}

TEST_F(UserFiles, AnEmptyEntryNameIsWrittenSoLaterNamesKeepTheirPlace) {
    DeviceTable* table = device->createTable("TYPES");
    (*table)[0].name = "";
    (*table)[2].name = "Spring";
    ASSERT_TRUE(table->storeUserData());
    device = makeDevice();
    const DeviceTable& reread = *device->createTable("TYPES");
    // The blank name comes back as the definition's "Room", because an empty item leaves its entry
    // alone. Had it been left out of the file, "Spring" would have moved up from entry 2.
    EXPECT_EQ(reread[0].name, "Room");
    EXPECT_EQ(reread[2].name, "Spring");
}

TEST_F(UserFiles, InlineTablesHaveNoUserFile) {
    // The entries are spelled out in the name itself, with no section behind it to name a file
    // after.
    DeviceTable* table = device->createTable("Off|On");
    EXPECT_FALSE(table->storeUserData());
    EXPECT_TRUE(EnumFiles(device->m_deviceFolder, {"ini"}, false).empty());
}

// A transfer records each received or sent name at once: the bank of the patch gets the name
// of its program and its user file is rewritten; other banks and programs are passed over.
TEST_F(UserFiles, APatchNameGoesIntoItsBankAndTheBankFile) {
    struct Case {
        Patch patch;
        const char* name;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {0x3F0001, "Stage EP", {"Grand", "Stage EP", "---", "---"}},
        {0x3F0003, "Pad", {"Grand", "Stage EP", "---", "Pad"}},
        {0x3F0004, "Beyond", {"Grand", "Stage EP", "---", "Pad"}},
        {0x3F0100, "Other bank", {"Grand", "Stage EP", "---", "Pad"}},
        {0x3F0000, "(empty)", {"Grand", "Stage EP", "---", "Pad"}},
    };
    // The cases build on each other: reread() makes a new device, so each case starts from the
    // names the previous one left in the file. The upper 16 bits of a patch are the bank, so
    // 0x3F0100 belongs to 0x3F01.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->storePatchName(c.patch, c.name);
        EXPECT_EQ(bank().m_names, c.names);
        EXPECT_EQ(reread(), c.names) << "the file holds them";
    }
}

} // namespace
