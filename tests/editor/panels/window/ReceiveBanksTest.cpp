#include "EditorWindowFixture.h"

#include "device_kv/VorelSysex.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "editor/panels/panel/Panel.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/services/Progress.h"
#include "support/piano/KvPianoSound.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace kvtest {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "|";
    return text;
}

using Kind = SimulatedPiano::Kind;

class ReceiveBanksTest : public EditorWindowTest {
protected:
    // The user bank with its first programs (under a name the definitions give no total).
    BankSet userPrograms(int count) {
        device().deleteBank(Vorel::USER_BANK);
        BankSet banks;
        banks.addBank(&device(), Vorel::USER_BANK, "Test Sounds", "Sounds", count);
        return banks;
    }
    // The name the device gives the piano's sound as a dump.
    std::string nameOf(int sound) {
        const auto bytes = piano.sound(sound).dump(kVorelEditBuffer);
        std::unique_ptr<PatchDump> dump = device().createPatchDump(0);
        dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
        return dump->fullName();
    }
    std::string storedName(int program) {
        return device().getBank(Vorel::USER_BANK)->programName(program);
    }
    bool waitForEnd() {
        return PumpUntil([this] { return window->count("banks received") > 0; }, 4 * kAnswerMs);
    }
    static bool said(const ProgressDlg& run, const std::string& text) {
        const auto& lines = run.messages();
        return run.label() == text || std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(ReceiveBanksTest, AnEmptySetShowsNoSheet) {
    ASSERT_TRUE(showConnected());
    window->take();
    window->receiveBanks("Receive Names", BankSet(), false);
    drain();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(window->take(), Texts{});
    EXPECT_FALSE(device().isRunActive());
}

TEST_F(ReceiveBanksTest, ASilentProgramEndsTheRunKeepingTheNamesBefore) {
    ASSERT_TRUE(showConnected());
    const BankSet banks = userPrograms(3);
    window->take();
    // The worker's dump of the second program (the plan made one more on the main thread)
    // gets no reply.
    const int planned = device().dumpsMade + 1;
    device().onDumpMade = [&](int made) {
        if (made == planned + 2)
            piano.silence(Kind::Bulk, 1);
    };
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_TRUE(waitForEnd());
    // No program after the silent one was asked for.
    EXPECT_EQ(device().dumpsMade, planned + 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(said(*runs[0], "Receiving 3 patches...")) << Joined(runs[0]->messages());
    EXPECT_TRUE(said(*runs[0], "Receive timeout!")) << Joined(runs[0]->messages());
    EXPECT_EQ(storedName(0), nameOf(0));
    EXPECT_EQ(storedName(1), "---");
    EXPECT_FALSE(device().isRunActive());
}

TEST_F(ReceiveBanksTest, ABankWithoutADumpIsSkipped) {
    ASSERT_TRUE(showConnected());
    device().dumpless.insert(0x0001);
    BankSet banks = userPrograms(1);
    banks.clear();
    banks.addBank(&device(), 0x0001, "Other", "Other", 2);
    banks.addBank(&device(), Vorel::USER_BANK, "Test Sounds", "Sounds", 1);
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]->isCompleted());
    EXPECT_TRUE(said(*runs[0], "Receiving 3 patches...")) << Joined(runs[0]->messages());
    EXPECT_EQ(storedName(0), nameOf(0));
}

TEST_F(ReceiveBanksTest, AModeThatCannotBeReadEndsTheRunBeforeItsFirstProgram) {
    ASSERT_TRUE(showConnected());
    const BankSet banks = userPrograms(2);
    device().mode = -1;
    const int before = piano.count(Kind::Bulk);
    window->receiveBanks("Receive Names", banks, true);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(said(*runs[0], "Receive timeout!"));
    EXPECT_EQ(piano.count(Kind::Bulk), before);
}

TEST_F(ReceiveBanksTest, ModesSwitchOnlyWhenABankNeedsAnother) {
    ASSERT_TRUE(showConnected());
    BankSet banks = userPrograms(1);
    banks.clear();
    device().dumpless = {0x0001, 0x0002};
    device().bankModes = {{0x0001, 0}, {0x0002, 2}, {Vorel::USER_BANK, 2}};
    banks.addBank(&device(), 0x0001, "A", "A", 1);
    banks.addBank(&device(), 0x0002, "B", "B", 1);
    banks.addBank(&device(), Vorel::USER_BANK, "Test Sounds", "Sounds", 1);
    window->receiveBanks("Receive Names", banks, true);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(device().switches(), std::vector<int>{2});
    // Without switching the modes stay.
    window->take();
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(device().switches(), std::vector<int>{2});
}

// The worker sends through the window's hooks and uses the device, whose ports the close shuts:
// the close ends the run first, and nothing is asked for after it.
TEST_F(ReceiveBanksTest, ClosingTheWindowEndsARunningReceiveFirst) {
    ASSERT_TRUE(showConnected());
    const BankSet banks = userPrograms(40);
    // The worker's second dump (the plan made one on the main thread first).
    const int held = device().dumpsMade + 3;
    std::atomic<bool> closing{false};
    std::atomic<int> made{0};
    device().onDumpMade = [&](int count) {
        made = count;
        // The worker stays in its run until the window starts to close.
        if (count == held)
            WaitUntil([&] { return closing.load(); }, 4 * kAnswerMs);
    };
    window->whileClosing = [&] { closing = true; };
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_TRUE(PumpUntil([&] { return made >= held; }, 4 * kAnswerMs));
    window->closeWindow();
    EXPECT_EQ(made, held) << "the run ended with the dump under way";
    window.reset();
    drain();
    EXPECT_EQ(made, held);
}

// A work function that throws still ends its run: the window's end does not wait for it.
TEST_F(ReceiveBanksTest, AWorkerThatThrowsLeavesNoRunToWaitFor) {
    ASSERT_TRUE(showConnected());
    const BankSet banks = userPrograms(3);
    const int planned = device().dumpsMade + 1;
    device().onDumpMade = [planned](int made) {
        if (made == planned + 2)
            throw std::runtime_error("no dump");
    };
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_EQ(runs.size(), 1u);
    // Without pumping, so the run's end stays queued for the main thread.
    ASSERT_TRUE(WaitUntil([&] { return !runs[0]->isRunning(); }, 4 * kAnswerMs));
    window.reset();
    // The run's end closes its dialog.
    drain();
    EXPECT_TRUE(runs[0]->isClosed());
}

// The worker sends while the panels, the keyboard dialog, the status bar and the names live on
// the main thread.
TEST_F(ReceiveBanksTest, ARunWithTheKeyboardOpenAndAPanelTouchesTheWindowOnlyOnTheMainThread) {
    device().addXml("<root><section name='A'><knob title='a' address='460010'/></section></root>");
    ASSERT_TRUE(showConnected());
    window->showKeyboard();
    ASSERT_NE(window->keyboardDlg(), nullptr);
    Panel panel(*window, ui::Vertical);
    ASSERT_TRUE(panel.loadSection("A", Iter(), ""));
    ASSERT_EQ(window->panels().size(), 1u);
    const BankSet banks = userPrograms(3);
    window->receiveBanks("Receive Names", banks, false);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]->isCompleted());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(storedName(i), nameOf(i)) << i;
    drain();
    EXPECT_TRUE(window->keyboardDlg()->isWindowVisible());
    EXPECT_FALSE(window->lastSysex().empty());
    EXPECT_FALSE(paneText(1).empty());
    panel.clear();
}

} // namespace
} // namespace kvtest
