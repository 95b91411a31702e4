#include "LibrarianE2e.h"

#include "library/tree/Library.h"
#include "library/views/VoicesListView.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkMenus.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HeaderSortE2e : public kvtest::LibrarianE2e {
protected:
    // Names that run against the bank's order, in a plain and in a numeric collation alike.
    void nameSoundsBackwards() {
        for (int number = 0; number < 160; ++number) {
            kvtest::KvPianoSound sound = piano.sound(number);
            sound.setName("Sound " + std::to_string(159 - number));
            piano.setSound(number, sound);
        }
    }
    static std::vector<std::string> filledNames(const VorelLib& window) {
        std::vector<std::string> names = shownNames(window);
        std::erase(names, "(empty)");
        return names;
    }
};

// The pointer on the Name header of a Live Set's Sounds bank, as a user clicks it: the first
// click sorts the sounds, the next one turns the order round, each marking the document
// changed; a right click there reaches the header but opens no Sound menu and sorts nothing. The
// patch list shows no header arrow (its sort reorders the bank once), so the order of the names
// is what tells.
TEST_F(HeaderSortE2e, ClicksOnTheNameHeaderSortTheSoundsBothWaysAndMarkTheDocument) {
    ASSERT_TRUE(kvtest::HasXTest());
    nameSoundsBackwards();
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        readyForInput(window);
        VoicesListView& list = *window.list();
        WidgetId__* table = list.viewportHandle();
        const int column = window.selectedLibrary()->getNameColumn();
        const std::vector<std::string> before = filledNames(window);
        ASSERT_GT(before.size(), 2u);
        window.setDocumentModified(false);
        const ui::Point header = kvtest::TableHeaderOnScreen(table, column);
        kvtest::FakePointerMove(int(header.x), int(header.y));
        kvtest::GtkTestApp::settleDisplay();

        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        ASSERT_TRUE(until([&] { return filledNames(window) != before; }))
            << "the click did not reach the header";
        const std::vector<std::string> sortedUp = filledNames(window);
        EXPECT_TRUE(window.isDocumentModified());
        EXPECT_TRUE(list.selectedRows().empty()) << "a click on the header selects no row";
        window.setDocumentModified(false);

        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        ASSERT_TRUE(until([&] { return filledNames(window) != sortedUp; }))
            << "the second click did not reach the header";
        const std::vector<std::string> sortedDown = filledNames(window);
        EXPECT_TRUE(
            std::equal(sortedDown.begin(), sortedDown.end(), sortedUp.rbegin(), sortedUp.rend()))
            << testing::PrintToString(sortedDown);
        EXPECT_TRUE(window.isDocumentModified());
        window.setDocumentModified(false);

        const kvtest::TableHeaderPresses rightPresses(table, column, 3);
        kvtest::FakeButton(3, true);
        kvtest::FakeButton(3, false);
        ASSERT_TRUE(until([&] { return rightPresses.count() > 0; }))
            << "the right click did not reach the header";
        kvtest::GtkTestApp::settleDisplay();
        // What the press posted has run, and what that posted in turn.
        testApp.drainQueue();
        testApp.drainQueue();
        EXPECT_FALSE(kvtest::IsMenuShown(*window.soundMenu()))
            << "a right click on the header is no right click on the rows";
        EXPECT_EQ(filledNames(window), sortedDown) << "a right click does not sort";
        EXPECT_FALSE(window.isDocumentModified());
    });
}

} // namespace
