#include "FakeLibraryDevice.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/TypePatchGroup.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using kvtest::FakeLibraryDevice;
using kvtest::MakePatch;

// A library of another model loaded on a loader thread, as a librarian window loads: the
// warning and the busy cursor come to the main thread, which keeps its queue running.
TEST(LibraryLoader, WarningAndBusyCursorReachTheMainThreadFromTheLoaderThread) {
    kvtest::UiTestApp ui;
    kvtest::LibraryTestFormat format;
    SetSysexFormat(&format);
    ScratchFolder folder;
    const std::string path = folder / "other.slib";
    {
        FakeLibraryDevice other("Other");
        LibraryDoc doc(std::make_unique<TypePatchGroup>(&other, "Patches", 7));
        static_cast<TypePatchGroup&>(*doc.library()).addPatchDump(MakePatch(other, "A"));
        ASSERT_TRUE(doc.toFile(path));
    }
    FakeLibraryDevice device;
    LibraryDoc doc(std::unique_ptr<Library>(device.createLibrary(1)));
    std::vector<std::thread::id> warnedOn;
    LibraryDoc::setWarningBox([&](const std::string&, const std::string&) {
        warnedOn.push_back(std::this_thread::get_id());
    });

    std::atomic<bool> done{false};
    bool loaded = false;
    std::thread loader([&] {
        loaded = doc.fromFile(path);
        done = true;
    });
    EXPECT_TRUE(kvtest::PumpUntil([&] { return done.load(); }, 10000));
    loader.join();
    LibraryDoc::setWarningBox(nullptr);
    SetSysexFormat(nullptr);

    EXPECT_TRUE(loaded) << doc.m_error;
    EXPECT_EQ(doc.library()->itemCount(), 1);
    EXPECT_EQ(warnedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(ui.services().cursors,
              (std::vector<ui::MouseCursor>{ui::MouseCursor::Wait, ui::MouseCursor::Arrow}));
}

} // namespace
