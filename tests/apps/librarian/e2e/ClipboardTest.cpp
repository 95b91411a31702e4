/*
 * Drives copy, paste and swap between two librarian windows that share the static
 * VorelLib::m_clipboard. The scenario copies two rows in the first window, pastes them in a
 * second, tries a swap there and then swaps in the first. It compares the full name list after
 * each step. The order matters: the swap empties the clipboard, and the last paste relies on that.
 */
#include "LibrarianE2e.h"

#include "library/views/VoicesListView.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class ClipboardE2e : public kvtest::LibrarianE2e {};

// Copies taken in one window paste into another; only their own window may swap them, and the
// swap leaves the clipboard empty.
TEST_F(ClipboardE2e, PastesInAnotherWindowAndSwapsOnlyInItsOwn) {
    run([&](VorelLib& first) {
        receiveLiveSet(first);
        const Names received = shownNames(first);
        ASSERT_EQ(received.size(), 160u);
        first.list()->setCurSel(3, {3, 4});
        first.onCommand(49);

        first.onCommand(1);
        auto* second = dynamic_cast<VorelLib*>(DocumentWindow::m_windows.back());
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second, &first);
        // The weak token lets the last wait see that the window is gone without touching its
        // pointer.
        const std::weak_ptr<char> secondAlive = second->lifeToken();
        openFirstFolder(*second);
        Names pasted = shownNames(*second);
        ASSERT_EQ(pasted.size(), 160u);
        pasted[10] = received[3];
        pasted[11] = received[4];
        second->list()->setCurSel(10, {10});
        second->onCommand(50);
        EXPECT_EQ(shownNames(*second), pasted);

        second->list()->setCurSel(30, {30});
        second->onIdle();
        EXPECT_FALSE(second->command(51)->enabled);
        // The command is run although it shows as disabled, so the refusal has to hold in the
        // command itself too.
        second->onCommand(51);
        EXPECT_EQ(shownNames(*second), pasted);
        EXPECT_EQ(VorelLib::m_clipboard.rootItemCount(), 2);

        first.list()->setCurSel(20, {20});
        first.onIdle();
        EXPECT_TRUE(first.command(51)->enabled);
        first.onCommand(51);
        Names swapped = received;
        // Only row 20 is selected, yet two rows were copied, so 3 and 4 trade places with 20 and
        // 21.
        std::swap(swapped[3], swapped[20]);
        std::swap(swapped[4], swapped[21]);
        EXPECT_EQ(shownNames(first), swapped);
        EXPECT_EQ(VorelLib::m_clipboard.rootItemCount(), 0);

        second->list()->setCurSel(40, {40});
        second->onCommand(50);
        EXPECT_EQ(shownNames(*second), pasted) << "nothing left to paste";

        second->setDocumentModified(false);
        second->closeWindow();
        EXPECT_TRUE(until([&] { return secondAlive.expired(); }));
    });
}

} // namespace
