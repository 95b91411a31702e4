#include "library/views/LibraryFiles.h"
#include "AnsweringPrompts.h"
#include "FakeLibraryDevice.h"
#include "KvTransferFixture.h"
#include "TestHost.h"
#include "core/files/Files.h"
#include "library/tree/TypePatchGroup.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ExportFileName, ChangesOrAddsTheExtensionOfTheFileNameOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/A/Live.allkv", "/A/Live.txt"},
        {"/A/Live.txt", "/A/Live.txt"},
        {"Live", "Live.txt"},
        {"a.b/c", "a.b/c.txt"},
        {"/x.y/z.w/Live.set.allkv", "/x.y/z.w/Live.set.txt"},
        {"", ""},
    };
    for (const auto& [path, proposed] : cases)
        EXPECT_EQ(ExportFileName(path), proposed) << path;
}

class TextExport : public testing::Test {
protected:
    TextExport() { SetSysexFormat(&format); }
    ~TextExport() override { SetSysexFormat(nullptr); }
    void SetUp() override {
        const std::vector<std::pair<Patch, std::string>> patches = {
            {0x010000, "Grand"}, {0x010002, "Strings"}, {0x020003, "Pad"}};
        for (const auto& [patch, name] : patches)
            window.library()->getPatchDump(patch)->copyPatchDump(*kvtest::MakePatch(device, name));
        window.library()->getPatchDump(0x020003)->m_comment = "warm";
        window.path = folder.path() + "/Live.set.lib";
    }

    kvtest::TestApp app;
    kvtest::LibraryTestFormat format;
    kvtest::FakeLibraryDevice device;
    kvtest::TestHost window{device, std::unique_ptr<Library>(device.createLibrary(0))};
    kvtest::TempDir folder;
    kvtest::AnsweringPrompts prompts;
};

// Both bank groups in tree order, each exactly as it prints itself.
TEST_F(TextExport, WritesEveryGroupInTreeOrderToTheChosenFile) {
    prompts.answer = folder.path() + "/names.txt";
    ExportText(window);
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"save Text Files (*.txt) | Export | " +
                                                       folder.path() + "/Live.set.txt | "}));
    EXPECT_EQ(ReadText(prompts.answer), ReadText(KV_LIBRARY_VIEWS_DATA "/export.txt"));
    EXPECT_TRUE(window.log.empty());
}

// A name and a comment that another program stored in Latin-1 are written as the list shows
// them, so that the file is UTF-8 throughout, beside a comment typed here.
TEST_F(TextExport, WritesEveryTextAsTheListShowsItInUtf8) {
    PatchDump* grand = window.library()->getPatchDump(0x010000);
    grand->copyPatchDump(*kvtest::MakePatch(device, std::string("Fl\xFCgel\0\0", 8)));
    grand->m_comment = "Fl\xFCgel";
    window.library()->getPatchDump(0x010002)->m_comment = "B\u00FChne";
    prompts.answer = folder.path() + "/names.txt";
    ExportText(window);
    EXPECT_EQ(ReadText(prompts.answer), "Bank A\n\n"
                                        "         001\t\tKeys:Fl\u00FCgel\t\tFl\u00FCgel\n"
                                        "         003\t\tKeys:Strings\t\tB\u00FChne\n\n"
                                        "Bank B\n\n"
                                        "         004\t\tKeys:Pad\t\twarm\n\n");
}

// A line end or a tab that another program stored in a name, a comment or a group's name, or a
// Unicode line or paragraph separator (U+2028, U+2029) that came with a text copied from a web
// page, comes out as a space: every patch stays on its row, every column where it belongs, for
// a reader that follows Unicode's line breaks too.
TEST_F(TextExport, AStoredLineEndTabOrLineSeparatorNeverSplitsARow) {
    PatchDump* grand = window.library()->getPatchDump(0x010000);
    grand->copyPatchDump(*kvtest::MakePatch(device, "A\tB\nC"));
    grand->m_comment = "Gig\r\nSet\t1";
    window.library()->getPatchDump(0x010002)->m_comment = std::string("x\x7F"
                                                                      "y\x01");
    PatchDump* pad = window.library()->getPatchDump(0x020003);
    pad->copyPatchDump(*kvtest::MakePatch(device, "Ab\u2028Cd"));
    pad->m_comment = "Line\u2029Sep";
    prompts.answer = folder.path() + "/names.txt";
    ExportText(window);
    EXPECT_EQ(ReadText(prompts.answer), "Bank A\n\n"
                                        "         001\t\tKeys:A B C\t\tGig  Set 1\n"
                                        "         003\t\tKeys:Strings\t\tx y \n\n"
                                        "Bank B\n\n"
                                        "         004\t\tKeys:Ab Cd\t\tLine Sep\n\n");

    TypePatchGroup group(&device, "Live\nSet\u2028Two", 7);
    group.addPatchDump(kvtest::MakePatch(device, "Pad\n"))->m_comment = "\tsoft";
    EXPECT_EQ(ExportText(group), "Live Set Two\n\n"
                                 "   1\t\tKeys:Pad \t\t soft\n\n");
}

// Each way a write fails, told with the system's reason, also where the write itself fails (the
// disk fills up, a file grows past the system's bound); what was at the path stays.
TEST_F(TextExport, AFailedWriteIsReportedWithItsReasonAndKeepsTheOldFile) {
    const std::string locked = kvtest::LockableFolder(folder.path());
    ASSERT_FALSE(locked.empty());
    // A folder in the file's place.
    const std::string taken = folder.path() + "/taken.txt";
    CreatePath(taken + "/inside");
    const struct {
        kvtest::FailingWrite write;
        rlim_t sizeLimit; // the most bytes a file may take while the export runs; 0: no bound
    } cases[] = {
        {{folder.path() + "/missing/names.txt", false, "No such file or directory"}, 0},
        {{taken, false, "Is a directory"}, 0},
        {{locked + "/names.txt", true, "Permission denied"}, 0},
        {{folder.path() + "/names.txt", false, "File too large"}, 8},
    };
    for (const auto& c : cases) {
        window.log.clear();
        prompts.answer = c.write.path;
        {
            const kvtest::RefusedWrite refused(c.write, locked);
            if (refused.unrefused())
                continue;
            std::optional<kvtest::FileSizeLimit> limit;
            if (c.sizeLimit != 0) {
                limit.emplace(c.sizeLimit);
                ASSERT_TRUE(limit->active());
            }
            ExportText(window);
        }
        EXPECT_EQ(window.log, (std::vector<std::string>{"error Cannot save file\n\n" +
                                                        c.write.path + "\n\n" + c.write.reason}));
        EXPECT_FALSE(PathIsFile(c.write.path)) << c.write.path;
    }
    EXPECT_TRUE(PathIsFolder(taken + "/inside"));
}

TEST_F(TextExport, ACancelledPromptWritesNothing) {
    ExportText(window);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(window.log.empty());
}

class SysexFile : public kvtest::KvTransfers {
protected:
    kvtest::TempDir folder;
    kvtest::AnsweringPrompts prompts;
};

TEST_F(SysexFile, SendsTheBulkMessagesAndSkipsAParameterChangeBetweenThem) {
    kvtest::TestHost& window = open(0);
    const std::string header = "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7";
    const std::string change = "F0 43 10 7F 1C 08 46 00 10 05 F7";
    const std::string footer = "F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7";
    prompts.answer = folder.path() + "/sysex.txt";
    ASSERT_TRUE(qv::string_to_file(header + "\n" + change + "\n" + footer + "\n", prompts.answer));

    SendSysex(window);
    ASSERT_TRUE(kvtest::PumpUntil([&] { return received().size() >= 2; }));
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(received(), (std::vector<std::string>{header, footer}));
    EXPECT_EQ(prompts.asked,
              (std::vector<std::string>{"open Text Files (*.txt) | Open File | sysex"}));
}

TEST_F(SysexFile, IsRefusedWhileARunHoldsTheDevice) {
    kvtest::TestHost& window = open(0);
    prompts.answer = folder.path() + "/sysex.txt";
    ASSERT_TRUE(qv::string_to_file("F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7", prompts.answer));
    ASSERT_TRUE(device.claimRun("Receive All"));
    SendSysex(window);
    device.releaseRun();
    EXPECT_EQ(rig.warnings(),
              (std::vector<std::string>{
                  "Sending the file cannot start while another transfer with the KV is running."}));
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_TRUE(received().empty());
}

} // namespace
