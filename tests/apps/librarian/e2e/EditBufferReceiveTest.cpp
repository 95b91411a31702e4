/*
 * Receives the piano's edit buffer into a five-row Sound Library twice, first without an answer
 * and then with one. The unanswered run comes first, so the unchanged names and the clean modified
 * flag can be checked before the second run changes both.
 */
#include "LibrarianE2e.h"

#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using Names = std::vector<std::string>;

using EditBufferReceiveE2e = kvtest::LibrarianE2e;

// In a Sound Library the piano's edit buffer comes in after the current row and becomes the
// current row; a receive the piano never answers changes nothing.
TEST_F(EditBufferReceiveE2e, InsertsAfterTheCurrentRowOrChangesNothing) {
    run([&](VorelLib& window) {
        window.showView(VorelLib::SoundLibrary);
        auto& group = dynamic_cast<PatchGroup&>(*window.library());
        for (int i = 0; i < 5; ++i)
            group.addPatchDump(sound(i, "Row " + std::to_string(i)));
        window.updateView(true);
        const Names before = {"Row 0", "Row 1", "Row 2", "Row 3", "Row 4"};
        ASSERT_EQ(shownNames(window), before);
        window.setCurSel(3);

        // One bulk reply is dropped: the first receive times out, and the second is answered with
        // no further setup.
        piano.silence(Kind::Bulk, 1);
        window.onCommand(36);
        ASSERT_TRUE(transfersEnded());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0]->label(), "Receive timeout!");
        EXPECT_EQ(shownNames(window), before);
        EXPECT_FALSE(window.isDocumentModified());

        const std::string received = piano.editBuffer().name();
        window.onCommand(36);
        ASSERT_TRUE(transfersEnded());
        EXPECT_EQ(shownNames(window),
                  (Names{"Row 0", "Row 1", "Row 2", "Row 3", received, "Row 4"}));
        // Row 3 was current, so the new sound lands at index 4 and "Row 4" moves to index 5.
        EXPECT_EQ(window.currentRow(), 4);
        EXPECT_TRUE(window.isDocumentModified());
    });
}

} // namespace
