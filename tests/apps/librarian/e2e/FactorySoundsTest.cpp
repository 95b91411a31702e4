#include "LibrarianE2e.h"

#include "core/files/ResourceFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FactorySoundsE2e = kvtest::LibrarianE2e;

// The factory library the program ships opens as an untitled copy in the window: its sounds
// are listed, and the file itself is never the document's, so a save cannot overwrite it.
TEST_F(FactorySoundsE2e, OpensTheFactoryLibraryAsAnUntitledCopy) {
    ASSERT_NE(GetAssetPath("PRESET.slibkv"), "");
    run([&](VorelLib& window) {
        window.showView(VorelLib::LiveSetLibrary);

        window.onCommand(8);
        ASSERT_TRUE(until([&] { return !window.isLoading(); }));
        EXPECT_EQ(window.documentKind(), VorelLib::SoundLibrary);
        // Named after the file, without its folder: a save asks where to write.
        EXPECT_EQ(window.filePath(), "PRESET");
        EXPECT_NE(window.windowTitle().find("PRESET"), std::string::npos) << window.windowTitle();
        EXPECT_FALSE(shownNames(window).empty());
        EXPECT_FALSE(window.isDocumentModified());
    });
}

} // namespace
