/*
 * Runs the edit command against a stub script in place of the editor and checks the file it was
 * handed. The stub records its arguments, which gives the test the file's path, and the file's
 * bytes are compared with the slot's dump.
 */
#include "LibrarianE2e.h"

#include "core/text/Format.h"
#include "core/values/Buffer.h"
#include "device_kv/Vorel.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class EditE2e : public kvtest::LibrarianE2e {};

// Edit on a slot of the user bank starts the editor with a file named by the slot's patch
// number that holds the slot's dump.
TEST_F(EditE2e, StartsTheEditorWithTheSlotsDumpInAFileNamedByItsNumber) {
    nameEverySound();
    ScratchFolder folder;
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        const std::string record = stubEditor(window, folder.path());
        window.setCurSel(5);
        window.onCommand(38);
        // The editor is a process of its own, so its record may appear some time after the command
        // returns.
        ASSERT_TRUE(until([&] { return !starts(record).empty(); }));
        const std::vector<std::string> started = starts(record);
        ASSERT_EQ(started.size(), 1u);
        const std::filesystem::path handed(started[0]);
        const std::string name = handed.filename().string();
        // The shift binds tighter than the or: the bank sits above the low byte, and slot 5 fills
        // that byte.
        const uint32_t patch = uint32_t(Vorel::USER_BANK) << 8 | 5;
        // Only the start of the name is fixed; what follows the two underscores is left open.
        EXPECT_EQ(name.rfind(qv::sprintf("patchedit_%u__", patch), 0), 0u) << name;
        EXPECT_EQ(handed.extension(), ".tmp");

        const PatchDump* dump = window.list()->patchDumpAt(5);
        ASSERT_NE(dump, nullptr);
        EXPECT_EQ(dump->name(), "Sound 5");
        Buffer bytes;
        dump->toBuffer(bytes);
        std::ifstream in(started[0], std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        EXPECT_EQ(written, std::string(bytes.begin(), bytes.end()));
    });
}

} // namespace
