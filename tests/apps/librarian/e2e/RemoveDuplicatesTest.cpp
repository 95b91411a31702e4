/*
 * Plants two copies among the piano's otherwise distinct sounds, receives them and runs command 26
 * twice: first it empties the copies, then it finds none.
 */
#include "LibrarianE2e.h"

#include "library/dialogs/DuplicatePatchesDlg.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class RemoveDuplicatesE2e : public kvtest::LibrarianE2e {};

TEST_F(RemoveDuplicatesE2e, EmptiesTheLaterCopiesThenFindsNone) {
    nameEverySound();
    // Slots 5 and 9 repeat 1 and 2. This has to follow nameEverySound(), which would otherwise
    // give the copies names of their own again.
    piano.setSound(5, piano.sound(1));
    piano.setSound(9, piano.sound(2));
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        Texts expected = shownNames(window);
        ASSERT_EQ(expected.size(), 160u);
        EXPECT_EQ(expected[5], expected[1]);
        EXPECT_EQ(expected[9], expected[2]);
        expected[5] = expected[9] = "(empty)";

        // The dialog's own ticks: every copy after the first of its kind.
        whenUp<DuplicatePatchesDlg>([this](DuplicatePatchesDlg& dlg) {
            // The answer is armed before the dialog ends, because the question about the 2 patches
            // comes up within the same command.
            answerBox(ui::MBResultYes);
            dlg.endDialog(ui::ModalOk);
        });
        window.onCommand(26);
        EXPECT_EQ(said, Texts{"KV Librarian|Are you sure you want to delete 2 patches?"});
        EXPECT_EQ(shownNames(window), expected);
        EXPECT_TRUE(window.isDocumentModified());

        said.clear();
        answerBox(ui::ModalOk);
        window.onCommand(26);
        EXPECT_EQ(said, Texts{"Remove Duplicates|No duplicates found"});
        EXPECT_EQ(shownNames(window), expected);
    });
}

} // namespace
