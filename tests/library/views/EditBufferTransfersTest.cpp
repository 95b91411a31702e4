/*
 * Moves sounds between a library window and the simulated piano's edit buffer, and checks the MIDI
 * messages, the state of the run and the window's log. Each test opens a library of kind 0 (banks)
 * or 1 (a sound library), sets the shown group and the row, and starts the transfer. The work goes
 * on after that call, so results are read only once the watcher has seen the runs end. A transfer
 * without a usable source or target starts no run at all.
 */
#include "library/views/EditBufferTransfers.h"
#include "KvTransferFixture.h"
#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"

#include <gtest/gtest.h>

namespace {

using kvtest::KvPianoSound;

// The message expected first in the bulk dump, right after the three that select the sound.
constexpr const char* kEditBufferHeader = "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7";

class EditBuffer : public kvtest::KvTransfers {};

TEST_F(EditBuffer, SendSelectsTheSoundThenFillsTheEditBuffer) {
    kvtest::TestHost& window = open(0);
    PatchGroup& group = userGroup(window);
    group.patchDumpAt(13)->copyPatchDump(*sound(2, "Edited"));
    window.shown = &group;
    window.row = 13;

    SendToEditBuffer(window);
    ASSERT_TRUE(watcher.waitAll(device));

    const auto lines = received();
    // Three messages select the sound and fourteen carry the dump.
    ASSERT_EQ(lines.size(), 3u + 14u);
    // Bank select (controllers 0 and 32) and a program change, on the channel with index 3. Each
    // bank holds eight sounds, so row 13 = 1 * 8 + 5 gives 01 in the second message and 05 in the
    // third.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"B3 00 3F", "B3 20 01", "C3 05"}));
    EXPECT_EQ(lines[3], kEditBufferHeader);
    EXPECT_EQ(rig.piano.editBuffer().name(), "Edited");
    EXPECT_EQ(watcher.runs.at(0)->title(), "Send to Edit Buffer");
    EXPECT_EQ(window.log, (std::vector<std::string>{"sent to edit buffer"}));
}

TEST_F(EditBuffer, AFailedSendIsReportedAndStartsNoEditor) {
    kvtest::TestHost& window = open(0);
    PatchGroup& group = userGroup(window);
    group.patchDumpAt(0)->copyPatchDump(*sound(2, "Edited"));
    window.shown = &group;
    window.row = 0;
    // Returning false for the bulk header makes the send fail before the sound reaches the edit
    // buffer.
    device.beforeSysex = [](const Sysex& message) { return !kvtest::IsBulkHeader(message); };

    SendToEditBuffer(window);
    ASSERT_TRUE(watcher.waitAll(device));
    device.beforeSysex = nullptr;

    EXPECT_EQ(watcher.runs.at(0)->label(), "Error sending to Edit Buffer!");
    EXPECT_TRUE(window.log.empty());
    EXPECT_NE(rig.piano.editBuffer().name(), "Edited");
}

TEST_F(EditBuffer, NothingToSendOrNoTargetStartsNothing) {
    struct Case {
        const char* what;
        bool send;
        bool showGroup;
        int row;
    };
    // The user bank has 160 rows, 0 to 159, so 160 is the first row outside it. A folder has no
    // patch rows of its own, so even row 0 names nothing there.
    const std::vector<Case> cases = {
        {"send: empty slot", true, true, 4},
        {"send: no current row", true, true, -1},
        {"send: a folder shown", true, false, 0},
        {"receive: bank group without a current row", false, true, -1},
        {"receive: row outside the bank", false, true, 160},
        {"receive: a folder shown", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::TestHost& window = open(0);
        // The cast gives both branches the same pointer type, Library*.
        window.shown = c.showGroup ? &static_cast<Library&>(userGroup(window)) : window.library();
        window.row = c.row;
        if (c.send)
            SendToEditBuffer(window);
        else
            ReceiveFromEditBuffer(window);
        EXPECT_TRUE(watcher.runs.empty());
        EXPECT_TRUE(received().empty());
        EXPECT_FALSE(device.isRunActive());
    }
}

TEST_F(EditBuffer, ReceiveInsertsAfterTheCurrentRowOfASoundLibraryAndSelectsIt) {
    struct Case {
        int row;
        int inserted;
    };
    // The new sound goes below the current row, so 3 gives 4. With no current row it goes to the
    // end, which is row 5 after the sounds in rows 0 to 4.
    for (const Case c : {Case{3, 4}, Case{-1, 5}}) {
        SCOPED_TRACE(c.row);
        kvtest::TestHost& window = open(1);
        auto& group = dynamic_cast<PatchGroup&>(*window.library());
        for (int i = 0; i < 5; ++i)
            group.addPatchDump(sound(i));
        window.shown = &group;
        window.row = c.row;
        // Forgets the runs of the case before, so that at(0) below is this one's.
        watcher.runs.clear();

        ReceiveFromEditBuffer(window);
        ASSERT_TRUE(watcher.waitAll(device));

        ASSERT_EQ(group.itemCount(), 6);
        EXPECT_TRUE(holds(*group.patchDumpAt(c.inserted), rig.piano.editBuffer()));
        EXPECT_EQ(window.log, (std::vector<std::string>{"rebuild", "modified", "snapshot",
                                                        "select " + std::to_string(c.inserted)}));
        EXPECT_EQ(watcher.runs.at(0)->title(), "Receive from Edit Buffer");
    }
}

TEST_F(EditBuffer, ReceiveReplacesTheCurrentBankSlotInPlace) {
    kvtest::TestHost& window = open(0);
    PatchGroup& group = userGroup(window);
    group.patchDumpAt(7)->copyPatchDump(*sound(9, "Old"));
    // The comment belongs to the library's slot and not to the received sound, so it has to
    // survive the replacement.
    group.patchDumpAt(7)->m_comment = "kept";
    window.shown = &group;
    window.row = 7;

    ReceiveFromEditBuffer(window);
    ASSERT_TRUE(watcher.waitAll(device));

    EXPECT_EQ(group.itemCount(), 160);
    EXPECT_TRUE(holds(*group.patchDumpAt(7), rig.piano.editBuffer()));
    EXPECT_EQ(group.patchDumpAt(7)->m_comment, "kept");
    // No row is added, so the list is refreshed where an insertion rebuilds it, and no new
    // selection is made.
    EXPECT_EQ(window.log, (std::vector<std::string>{"refresh", "modified", "snapshot"}));
}

// A damaged reply and one that is not the whole sound (a block left out) both change nothing.
TEST_F(EditBuffer, AFailedReceiveChangesNothing) {
    // The four runs pair both library kinds with both faults: 0 and 1 corrupt a block, 2 and 3
    // leave one out, and odd numbers use the sound library. Run 3 is thus a sound library with a
    // block left out.
    for (const int run : {0, 1, 2, 3}) {
        const int kind = run % 2;
        const bool leaveOut = run >= 2;
        SCOPED_TRACE(testing::Message() << kind << (leaveOut ? " block left out" : " corrupt"));
        kvtest::TestHost& window = open(kind);
        PatchGroup& group =
            kind == 0 ? userGroup(window) : dynamic_cast<PatchGroup&>(*window.library());
        // A sound library starts without rows and needs one added, while a bank's slots already
        // exist and are filled in place.
        if (kind == 1)
            group.addPatchDump(sound(1, "Old"));
        else
            group.patchDumpAt(0)->copyPatchDump(*sound(1, "Old"));
        window.shown = &group;
        window.row = 0;
        const int rows = group.itemCount();
        watcher.runs.clear();
        if (leaveOut)
            rig.piano.dropBlock(3);
        else
            rig.piano.corrupt(3);

        ReceiveFromEditBuffer(window);
        ASSERT_TRUE(watcher.waitAll(device));

        EXPECT_EQ(watcher.runs.at(0)->label(), "Receive timeout!");
        EXPECT_EQ(group.itemCount(), rows);
        EXPECT_EQ(group.patchDumpAt(0)->name(), "Old");
        // An empty log means no refresh, no modified mark and no undo snapshot.
        EXPECT_TRUE(window.log.empty());
    }
}

TEST_F(EditBuffer, ProgramChangeSelectsTheRowsPatchOrNothing) {
    kvtest::TestHost& window = open(0);
    window.shown = &userGroup(window);
    // Having no row counts as success, though nothing is sent. Waiting for the piano to go idle
    // gives a stray message time to show up before the check.
    EXPECT_TRUE(SendProgramChange(window, -1));
    EXPECT_TRUE(rig.piano.waitIdle());
    EXPECT_TRUE(received().empty());

    EXPECT_TRUE(SendProgramChange(window, 42));
    // The messages arrive some time after the call returns, so this pumps until all three are in.
    EXPECT_TRUE(kvtest::PumpUntil([&] { return received().size() == 3; }));
    // Row 42 = 5 * 8 + 2, hence 05 for the bank and 02 for the program.
    EXPECT_EQ(received(), (std::vector<std::string>{"B3 00 3F", "B3 20 05", "C3 02"}));
    EXPECT_EQ(rig.piano.currentSound(), 42);
}

} // namespace
