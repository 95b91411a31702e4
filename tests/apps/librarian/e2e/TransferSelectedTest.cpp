#include "LibrarianE2e.h"

#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using Names = std::vector<std::string>;

using TransferSelectedE2e = kvtest::LibrarianE2e;

constexpr int kRows = 5;
constexpr int kDone = 2; // the patches a run finishes before the user cancels it

// A run over the five selected rows cancelled during its second patch: the two finished stay
// done (received into their slots, or sent and then stored), the rest are left as they were.
TEST_F(TransferSelectedE2e, ACancelKeepsThePatchesFinishedBeforeIt) {
    run([&](VorelLib& window) {
        openFirstFolder(window);
        const std::vector<int> rows = {0, 1, 2, 3, 4};

        // Receive (42): the reply to the second request waits until the run is cancelled.
        const int requestsBefore = piano.count(Kind::Bulk);
        bool held = false;
        beforeSysex = [&](const Sysex&) {
            if (!held && piano.count(Kind::Bulk) == requestsBefore + kDone - 1) {
                piano.holdReplies();
                held = true;
            }
            return true;
        };
        window.list()->selectRows(rows, false);
        window.onCommand(42);
        ASSERT_TRUE(until([&] { return piano.count(Kind::Bulk) == requestsBefore + kDone; }));
        ASSERT_EQ(runs.size(), 1u);
        runs[0]->cancel();
        piano.releaseReplies();
        ASSERT_TRUE(transfersEnded());
        beforeSysex = nullptr;

        Names expected;
        for (int row = 0; row < kRows; ++row)
            expected.push_back(row < kDone ? piano.sound(row).name() : "(empty)");
        Names shown = shownNames(window);
        shown.resize(kRows);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(runs[0]->pos, kDone);
        EXPECT_EQ(piano.count(Kind::Bulk), requestsBefore + kDone);
        EXPECT_TRUE(window.isDocumentModified());

        // Transmit (41): the run is cancelled while the second sound goes out.
        PatchGroup& group = userGroup(window);
        for (int row : rows)
            group.patchDumpAt(row)->copyPatchDump(*sound(row + 1, "Sent " + std::to_string(row)));
        window.updateView(false);
        piano.clearLog();
        int headers = 0;
        beforeSysex = [&](const Sysex& message) {
            const bool header = message.size() > 9 && message[8] == 0x0E;
            if (header && ++headers == kDone)
                runs.back()->cancel();
            return true;
        };
        window.list()->selectRows(rows, false);
        window.onCommand(41);
        ASSERT_EQ(runs.size(), 2u);
        ASSERT_TRUE(transfersEnded());
        beforeSysex = nullptr;

        EXPECT_EQ(dumpsAndStores(), (Names{"00 00", "00 01", "store"}));
        EXPECT_EQ(runs[1]->pos, kDone);
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(piano.sound(row).name() == "Sent " + std::to_string(row), row < kDone) << row;
    });
}

} // namespace
