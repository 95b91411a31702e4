// Two launches of the program on one desktop session: the second hands its file to the first
// and ends.
#include "apps/ProgramProcess.h"
#include "core/files/ProcessFolders.h"
#include "core/values/Buffer.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const kvtest::Program kLibrarian{KV_LIBRARIAN_PROGRAM, KV_LSAN_SUPPRESSIONS};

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

    kvtest::ProgramProcess first(kLibrarian, {}, bus.address());
    ASSERT_NE(kvtest::FindViewableWindow("Live Set Library", kvtest::kReplyMs), 0ul);

    kvtest::ProgramProcess second(kLibrarian, {path}, bus.address());
    EXPECT_EQ(second.waitForExit(kvtest::kReplyMs), 0)
        << "the second launch handed its file over and ended";
    // The first instance's window was unused, so the file took its place.
    const unsigned long window =
        kvtest::FindViewableWindow("handover.slibkv (" + files.path() + ")", kvtest::kReplyMs);
    ASSERT_NE(window, 0ul);
    kvtest::SendDeleteRequest(window);
    EXPECT_EQ(first.waitForExit(kvtest::kReplyMs), 0);
}

// Files that cannot be loaded, a named pipe among them (which would hold its loader, and the
// quit that waits for the loader, until something wrote to it): one box tells them all, and a
// terminate request ends the program through its quit while that box is open.
TEST(LibrarianInstances, FailedFilesOfASecondLaunchAreToldInOneBoxThatATerminateEnds) {
    kvtest::ScopedUserFolders folders;
    kvtest::TempDir files;
    std::vector<std::string> paths;
    // Empty files: no library in them.
    for (const char* name : {"first.slibkv", "second.slibkv"}) {
        paths.push_back(files.path() + "/" + name);
        std::ofstream{paths.back()};
    }
    paths.push_back(files.path() + "/pipe.slibkv");
    ASSERT_EQ(::mkfifo(paths.back().c_str(), 0600), 0);
    kvtest::SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no session bus could be started";

    kvtest::ProgramProcess first(kLibrarian, {}, bus.address());
    ASSERT_NE(kvtest::FindViewableWindow("Live Set Library", kvtest::kReplyMs), 0ul);
    kvtest::ProgramProcess second(kLibrarian, paths, bus.address());
    EXPECT_EQ(second.waitForExit(kvtest::kReplyMs), 0);

    const unsigned long box = kvtest::FindViewableWindow("Document Error", kvtest::kReplyMs);
    ASSERT_NE(box, 0ul);
    EXPECT_EQ(kvtest::FindOtherViewableWindow("Document Error", box, 1000), 0ul);
    ASSERT_EQ(::kill(first.pid(), SIGTERM), 0);
    EXPECT_EQ(first.waitForExit(kvtest::kReplyMs), 0);
}

// The temporary files a running program keeps in its own folder below the user's runtime
// folder: its undo snapshot exists from the start.
bool HoldsFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           !std::filesystem::is_empty(folder, error);
}

TEST(LibrarianInstances, TwoProgramsRunningAtOnceKeepApartTheirTemporaryFolders) {
    kvtest::ScopedUserFolders folders;
    kvtest::TempDir files;
    const std::string first = files.path() + "/first.slibkv";
    const std::string second = files.path() + "/second.slibkv";
    WriteSoundLibrary(first);
    WriteSoundLibrary(second);
    // Each on a desktop session of its own, so that neither hands its file to the other.
    kvtest::SessionBus firstBus;
    kvtest::SessionBus secondBus;
    ASSERT_FALSE(firstBus.address().empty() || secondBus.address().empty());

    // One after the other: two sanitized programs starting at once on a loaded machine would
    // share the wait that each is given.
    kvtest::ProgramProcess one(kLibrarian, {first}, firstBus.address());
    const unsigned long oneWindow =
        kvtest::FindViewableWindow("first.slibkv (" + files.path() + ")", kvtest::kReplyMs);
    ASSERT_NE(oneWindow, 0ul);
    kvtest::ProgramProcess two(kLibrarian, {second}, secondBus.address());
    const unsigned long twoWindow =
        kvtest::FindViewableWindow("second.slibkv (" + files.path() + ")", kvtest::kReplyMs);
    ASSERT_NE(twoWindow, 0ul);

    const std::filesystem::path programs =
        std::filesystem::path(folders.runtimeDir()) / "Edrin Talvo" / "KV Librarian";
    const std::filesystem::path oneFolder = programs / ProcessFolderName(int(one.pid()));
    const std::filesystem::path twoFolder = programs / ProcessFolderName(int(two.pid()));
    ASSERT_NE(oneFolder, twoFolder);
    EXPECT_TRUE(kvtest::WaitUntil([&] { return HoldsFiles(oneFolder) && HoldsFiles(twoFolder); },
                                  kvtest::kReplyMs));

    // The first to end takes only its own folder with it.
    kvtest::SendDeleteRequest(oneWindow);
    EXPECT_EQ(one.waitForExit(kvtest::kReplyMs), 0);
    EXPECT_FALSE(std::filesystem::exists(oneFolder));
    EXPECT_TRUE(HoldsFiles(twoFolder));
    kvtest::SendDeleteRequest(twoWindow);
    EXPECT_EQ(two.waitForExit(kvtest::kReplyMs), 0);
    EXPECT_FALSE(std::filesystem::exists(twoFolder));
}

} // namespace
