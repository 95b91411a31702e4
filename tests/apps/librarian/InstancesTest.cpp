// Two launches of the program on one desktop session: the second hands its file to the first
// and ends.
#include "ProgramProcess.h"
#include "core/values/Buffer.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A Sound Library file of one factory sound.
void WriteSoundLibrary(const std::string& path) {
    InstallVorelSysex();
    Vorel device;
    device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    LibraryDoc doc(std::unique_ptr<Library>(device.createLibrary(Vorel_Libraries::SoundLibrary)));
    auto& group = dynamic_cast<PatchGroup&>(*doc.library());
    const auto bytes = kvtest::KvPianoSound::Factory(0).dump(Vorel::EDIT_BUFFER);
    group.addPatchDump(nullptr)->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    ASSERT_TRUE(doc.toFile(path));
}

TEST(LibrarianInstances, ASecondLaunchWithAFileOpensItInTheFirstAndEnds) {
    kvtest::ScopedUserFolders folders;
    kvtest::TempDir files;
    const std::string path = files.path() + "/handover.slibkv";
    WriteSoundLibrary(path);
    kvtest::SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no session bus could be started";

    kvtest::ProgramProcess first({}, bus.address());
    ASSERT_NE(kvtest::FindViewableWindow("Live Set Library", kvtest::kReplyMs), 0ul);

    kvtest::ProgramProcess second({path}, bus.address());
    EXPECT_EQ(second.waitForExit(kvtest::kReplyMs), 0)
        << "the second launch handed its file over and ended";
    // The first instance's window was unused, so the file took its place.
    const unsigned long window =
        kvtest::FindViewableWindow("handover.slibkv (" + files.path() + ")", kvtest::kReplyMs);
    ASSERT_NE(window, 0ul);
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(first.waitForExit(kvtest::kReplyMs), 0);
}

} // namespace
