/*
 * Drives a profile widget in a window with fake native views and checks its signals, its message
 * boxes and the files it leaves on disk. A test calls make, sets the text of the name field and
 * runs a handler through answering, which closes the boxes raised and returns their texts. The
 * signals go into the events log, so a test can compare what the owner was told with what the user
 * was asked. Work that the widget posts runs when the queue is pumped, so tests drain it before
 * they check the outcome.
 */
#include "ui_dialogs/profiles/ProfileWidget.h"
#include "ProfileTestFiles.h"
#include "core/app/CoreAppPrivate.h"
#include "support/ui/FakeNativeViews.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/edits/ViewAccess.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = kvtest::Names;

using kvtest::ReadText;
using kvtest::Sorted;
using kvtest::WriteText;

// A profile widget of the kind "Sounds" in a shown window whose UI unit is 1 (beside the
// fixture's main window), with the means to
// answer the message boxes it raises and a log of its signals.
class ProfileWidgetTest : public kvtest::MessageBoxFixture {
protected:
    // make adds the widget to this layout, so it has to be in place first.
    ProfileWidgetTest() { window.setWindowLayout(new ui::VLayout(&window)); }

    // Builds the widget as the window's one row.
    ProfileWidget& make(const std::string& caption = "Profile") {
        // The kind is fixed to "Sounds", and folder() below relies on that.
        widget = new ProfileWidget(caption, "Sounds", window);
        window.windowLayout()->addFixed(new ui::WidgetItem(widget), ui::dynHeight(widget));
        // The width of 300 is what the row of buttons is measured against in the layout test.
        window.setWindowRect({100, 100, 300, 80});
        window.showWindow(true);
        widget->clearRequested.connect([this] { events.push_back("clear"); });
        widget->profileSelected.connect(
            [this](const std::string& path) { events.push_back("selected " + path); });
        // Logs the size the file has while the signal runs: 0 for a new profile, the old length
        // for one being replaced. file_size throws without a file, so the file has to exist before
        // the signal.
        widget->profileSaved.connect([this](const std::string& path) {
            events.push_back("saved " + path + " (" + std::to_string(fs::file_size(path)) + ")");
        });
        return *widget;
    }

    // Runs the action, answering the message boxes it raises in turn with the answers, and one
    // more box with OK, so that a box not expected fails the test instead of staying up. Returns
    // each box as "ask" or "error" (one button) and its text, after its own heading and a '|' when
    // it has one.
    Lines answering(std::vector<int> answers, const std::function<void()>& action) {
        // With one answer given, a refused replacement uses both: the first ends the question, the
        // added OK ends the error box that follows.
        answers.push_back(ui::ModalOk);
        // The texts and answers are shared with the queued callbacks, which may still be waiting
        // when this call returns.
        auto shown = std::make_shared<Lines>();
        // Queued before the action runs, because a box may hold the action in its own loop until
        // it is answered.
        answerNext(shown, std::make_shared<std::vector<int>>(std::move(answers)), 0);
        action();
        // Runs the boxes of work that the action only posted, and the last answer when no box took
        // it.
        drain();
        return *shown;
    }
    // Answers the box that is up. The next answer waits for the next poll: the loop of the box
    // just ended runs no more, so it is the loop of a following box, or else the drain, that
    // runs it.
    void answerNext(std::shared_ptr<Lines> shown, std::shared_ptr<std::vector<int>> answers,
                    std::size_t next, bool deferred = false) {
        // The answers are used up, which ends the chain.
        if (next >= answers->size())
            return;
        auto answer = [this, shown, answers, next] {
            ui::MessageDlg* dlg = box();
            // No box is up, the normal end when the action raised fewer boxes than there are
            // answers. Nothing is recorded and no further answer is queued.
            if (dlg == nullptr)
                return;
            // A box of one paragraph is headed by the program's name.
            const bool ownHeading = dlg->heading != testApp.app().name();
            // The kind of box is told by its number of buttons: one makes it an "error", more make
            // it an "ask".
            shown->push_back((captions(*dlg).size() == 1 ? "error " : "ask ") +
                             (ownHeading ? dlg->heading + "|" : "") + dlg->text);
            // The box has to be read before this line and ended before the next answer is queued,
            // or that answer could meet the same box again.
            dlg->endDialog((*answers)[next]);
            answerNext(shown, answers, next + 1, true);
        };
        if (deferred)
            testApp.app().queue().deferToNextPoll(std::move(answer));
        else
            later(std::move(answer));
    }
    // A press and release on the button: its click is posted.
    static void click(ui::Button& button) {
        button.setPressed(true);
        button.handleClick();
    }
    // Runs everything posted so far.
    void drain() {
        // The marker is posted behind the work already waiting, so once it has run, that work has
        // run too.
        bool drained = false;
        later([&drained] { drained = true; });
        // A failed ASSERT leaves only this function, so the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(kvtest::PumpUntil([&drained] { return drained; }, kvtest::kAnswerMs));
    }

    // Spelled out here rather than taken from the widget, so that the widget's own folder can be
    // checked against it.
    std::string folder() const {
        return CoreApp::instance()->configFolder() + "/KV Librarian/Profiles/Sounds";
    }
    // Does no cleaning: callers pass the name as it should be on disk.
    std::string file(const std::string& name) const { return folder() + "/" + name + ".prf"; }
    // A folder holding a file where the profile's file would be: it stands for root too.
    void blockWithFolder(const std::string& name) {
        // Needs make to have run, since create_directory makes one level and the profile folder
        // must already be there.
        fs::create_directory(file(name));
        WriteText(file(name) + "/inside", "kept");
    }
    // ReadText gives an empty text for a file that is gone, so a removed or replaced folder
    // answers false.
    bool stillBlocked(const std::string& name) const {
        return ReadText(file(name) + "/inside") == "kept";
    }
    EditBox& field() { return widget->nameField(); }
    kvtest::FakeEditView& fakeField() {
        return kvtest::FakeViewOf<kvtest::FakeEditView>(*field().ctrl);
    }
    // The saved names as the name field's drop-down offers them.
    Lines offered() {
        // The click on the arrow fills the list from the folder. The items are copied before the
        // popup is hidden, and sorted because the folder has no fixed order.
        field().arrowButton().clickSignal();
        Lines items = field().completer().list().items;
        field().completer().showWindow(false);
        return Sorted(items);
    }

    kvtest::UnitWindow window;
    // Null until make has run, so field() and the helpers built on it need make first.
    ProfileWidget* widget = nullptr;
    // The signals in the order they came, as "clear", "selected" or "saved" with the path.
    Lines events;
};

TEST_F(ProfileWidgetTest, BuildingCreatesTheFolderOfItsKindInTheProgramsProfiles) {
    make();
    EXPECT_EQ(widget->folder(), folder());
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_TRUE(widget->getProfileNames().empty());
    EXPECT_EQ(widget->getFilename("Warm Pad"), file("Warm Pad"));
    // An empty name has no file, so the result is empty rather than a path ending in ".prf".
    EXPECT_EQ(widget->getFilename(""), "");
    EXPECT_EQ(widget->getProfileName(file("Warm Pad")), "Warm Pad");
}

TEST_F(ProfileWidgetTest, TheCaptionEndsWithOneColonAndAnEmptyOneShowsNoLabel) {
    // Only a colon at the end counts as already there. "Search: names" has one in the middle and
    // still gets its own.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Profile", "Profile:"}, {"Profile:", "Profile:"}, {"Search: names", "Search: names:"}};
    for (const auto& [caption, shown] : cases) {
        SCOPED_TRACE(caption);
        // Hides the fixture's member of the same name, which stays null in this test.
        ProfileWidget widget(caption, "Sounds", window);
        ASSERT_NE(widget.captionLabel(), nullptr);
        EXPECT_EQ(widget.captionLabel()->text(), shown);
    }
    ProfileWidget bare("", "Sounds", window);
    EXPECT_EQ(bare.captionLabel(), nullptr);
    // Without a caption the widget also gives up the height of the label's row.
    EXPECT_LT(bare.defaultHeight(), ProfileWidget("Profile", "Sounds", window).defaultHeight());
}

TEST_F(ProfileWidgetTest, TheRowHoldsTheStretchedFieldAndThreeFlatIconButtonsAtTheRight) {
    make();
    const ui::Rect label = widget->captionLabel()->rect();
    const ui::Rect name = field().rect();
    // The field starts 4 units below the label.
    EXPECT_EQ(name.y, label.y + label.height + 4);
    EXPECT_EQ(name.x, 0);
    EXPECT_EQ(field().ctrl->text(), "");
    EXPECT_TRUE(field().arrowButton().isVisible());
    // The field, 5 units of room (no spacing beside room), the buttons, 2 units apart.
    float x = name.x + name.width + 5;
    // From left to right. With a width of 300 the field gets 300 - 5 - 3 * 20 - 2 * 2 = 231 units,
    // and the buttons start at 236, 258 and 280.
    const std::vector<std::pair<ui::Button*, std::string>> buttons = {
        {&widget->clearButton(), "clean.png"},
        {&widget->saveButton(), "save.png"},
        {&widget->deleteButton(), "delete.png"}};
    for (const auto& [button, icon] : buttons) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(button->rect(), (ui::Rect{x, name.y, 20, 20}));
        EXPECT_EQ(button->text(), "");
        EXPECT_TRUE(button->flat);
        // The Tab key passes over the buttons.
        EXPECT_FALSE(button->isTabStop());
        EXPECT_EQ(button->iconName, icon);
        EXPECT_EQ(button->iconSize, 16);
        x += 20 + 2;
    }
    // The loop added a gap after the last button as well. Without it the row ends exactly at the
    // window's right edge.
    EXPECT_EQ(x - 2, 300);
}

TEST_F(ProfileWidgetTest, ToolTipsGoToTheThreeButtons) {
    make();
    widget->setToolTips("Clear", "Save profile", "Delete profile");
    EXPECT_EQ(widget->clearButton().tip(), "Clear");
    EXPECT_EQ(widget->saveButton().tip(), "Save profile");
    EXPECT_EQ(widget->deleteButton().tip(), "Delete profile");
}

TEST_F(ProfileWidgetTest, SavingANewNameCreatesAnEmptyFileAndShowsTheNameSelected) {
    make();
    field().setText("Warm Pad");
    // Forgets any selection made so far, so that "all" below can only come from the save.
    fakeField().selection.clear();
    // An OK is offered although no box is expected: one that did appear would be closed and show
    // up in the result.
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }), Lines{});
    EXPECT_EQ(events, Lines{"saved " + file("Warm Pad") + " (0)"});
    EXPECT_EQ(field().text(), "Warm Pad");
    EXPECT_EQ(fakeField().selection, "all");
    EXPECT_EQ(widget->getProfileNames(), Lines{"Warm Pad"});
}

TEST_F(ProfileWidgetTest, ATypedNameIsSavedUnderItsCleanedFileName) {
    make();
    // The cleaned names all differ, so no round meets the file of an earlier one and no replace
    // question comes up.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Split:Layer", "Split Layer"},   {"say \"hi\"", "say 'hi'"},
        {"a\\b/c*d?e<f>g|h", "abcdefgh"}, {"Strings   ", "Strings"},
        {"../../Escape", "Escape"},       {".hidden", "hidden"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed);
        events.clear();
        field().setText(typed);
        EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }), Lines{});
        EXPECT_EQ(events, Lines{"saved " + file(saved) + " (0)"});
        // The field takes over the cleaned name, so the user sees what the profile is really
        // called.
        EXPECT_EQ(field().text(), saved);
    }
    EXPECT_EQ(Sorted(widget->getProfileNames()),
              Sorted({"Split Layer", "say 'hi'", "abcdefgh", "Strings", "Escape", "hidden"}));
    // Two levels above the folder of the kind is the program's own folder, where "../../Escape"
    // would have landed uncleaned.
    EXPECT_FALSE(fs::exists(CoreApp::instance()->configFolder() + "/KV Librarian/Escape.prf"));
}

TEST_F(ProfileWidgetTest, ANameThatCleansToNothingIsRefusedAndNothingIsWritten) {
    make();
    for (const std::string name : {"..", ".", "???", "/", ". ", "<|>"}) {
        SCOPED_TRACE(name);
        field().setText(name);
        EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }),
                  Lines{"error Invalid profile name!"});
        EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onDelete(); }),
                  Lines{"error Invalid profile name!"});
        // The refused text stays in the field for the user to correct.
        EXPECT_EQ(field().text(), name);
    }
    EXPECT_TRUE(events.empty());
    // Not even a temporary file may be left.
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(ProfileWidgetTest, AnEmptyFieldNeitherSavesNorDeletesNorAsks) {
    make();
    // An empty field is passed over in silence, unlike a name that cleans to nothing, which brings
    // an error box.
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }), Lines{});
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onDelete(); }), Lines{});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(fs::is_empty(folder()));
}

// The owner replaces the file whole, so a write that fails half-way keeps the old profile.
TEST_F(ProfileWidgetTest, SavingOverAProfileAsksAndOKHandsTheOldProfileWholeToTheOwner) {
    make();
    WriteText(file("Piano"), "old settings");
    std::string seen;
    // Reads the file during the signal, as an owner would, to see what is still in it at that
    // moment.
    widget->profileSaved.connect([&seen](const std::string& path) { seen = ReadText(path); });
    field().setText("Piano");
    // Cancel comes first, so the same profile is still there to be asked about again.
    EXPECT_EQ(answering({ui::ModalCancel}, [this] { widget->onSave(); }),
              Lines{"ask Replace profile?"});
    EXPECT_EQ(ReadText(file("Piano")), "old settings");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }),
              Lines{"ask Replace profile?"});
    // 12 is the length of "old settings": the file was not emptied before the owner got to it.
    EXPECT_EQ(events, Lines{"saved " + file("Piano") + " (12)"});
    EXPECT_EQ(seen, "old settings");
    EXPECT_EQ(field().text(), "Piano");
}

// The box gives the system's reason.
TEST_F(ProfileWidgetTest, AProfileThatCannotBeCreatedIsReportedWithItsReasonWithoutTheSignal) {
    make();
    blockWithFolder("Piano");
    field().setText("Piano");
    // The question comes up for a folder too, although a folder does not count as a saved profile.
    // Creating the file then fails, and the text after '|' is the system's message for a folder in
    // that place.
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onSave(); }),
              (Lines{"ask Replace profile?", "error Can't create profile!|Is a directory"}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(stillBlocked("Piano"));
}

TEST_F(ProfileWidgetTest, DeletingAsksWithTheNameAndOnlyOKRemovesTheFile) {
    make();
    WriteText(file("Warm Pad"), "x");
    field().setText("Warm Pad");
    EXPECT_EQ(answering({ui::ModalCancel}, [this] { widget->onDelete(); }),
              Lines{"ask Delete profile 'Warm Pad'?"});
    EXPECT_TRUE(fs::exists(file("Warm Pad")));
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onDelete(); }),
              Lines{"ask Delete profile 'Warm Pad'?"});
    EXPECT_FALSE(fs::exists(file("Warm Pad")));
    // Deleting sends no signal to the owner.
    EXPECT_TRUE(events.empty());
    // The name stays in the field, so saving again would bring back a profile of that name.
    EXPECT_EQ(field().text(), "Warm Pad");
}

TEST_F(ProfileWidgetTest, DeletingAsksEvenWithoutAFileAndTheCleanedNameIsShown) {
    make();
    field().setText("Gone:Away ");
    // "Gone:Away " gets a space for its colon and loses the one at its end. No error follows the
    // OK, since removing a missing file counts as done.
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onDelete(); }),
              Lines{"ask Delete profile 'Gone Away'?"});
    EXPECT_TRUE(events.empty());
}

TEST_F(ProfileWidgetTest, AFailedDeleteIsReported) {
    make();
    blockWithFolder("Stuck");
    field().setText("Stuck");
    // Unlike the failed save, this box has no heading of its own, so no '|' appears in its text.
    EXPECT_EQ(answering({ui::ModalOk}, [this] { widget->onDelete(); }),
              (Lines{"ask Delete profile 'Stuck'?", "error Can't delete profile!"}));
    EXPECT_TRUE(stillBlocked("Stuck"));
}

TEST_F(ProfileWidgetTest, TheDropDownListsTheFolderAsItIsNow) {
    make();
    // Written behind the widget's back: the list has to come from the disk, not from what the
    // widget saved itself.
    WriteText(file("Piano"), "");
    WriteText(folder() + "/notes.txt", "");
    EXPECT_EQ(offered(), Lines{"Piano"});
    field().setText("Organ");
    answering({ui::ModalOk}, [this] { widget->onSave(); });
    EXPECT_EQ(offered(), (Lines{"Organ", "Piano"}));
    field().setText("Piano");
    answering({ui::ModalOk}, [this] { widget->onDelete(); });
    EXPECT_EQ(offered(), Lines{"Organ"});
}

TEST_F(ProfileWidgetTest, ChoosingASavedProfileFromTheListSelectsItsFile) {
    make();
    WriteText(file("Piano"), "settings");
    field().arrowButton().clickSignal();
    // complete(0) below needs this entry, so the test stops here if it is missing.
    ASSERT_EQ(field().completer().list().items, Lines{"Piano"});
    field().completer().complete(0);
    // The choice takes effect through the queue, so the signal is not there before this.
    drain();
    EXPECT_EQ(field().text(), "Piano");
    EXPECT_EQ(events, Lines{"selected " + file("Piano")});
}

TEST_F(ProfileWidgetTest, AChosenProfileWhoseFileIsGoneCannotBeRead) {
    make();
    WriteText(file("Piano"), "settings");
    field().arrowButton().clickSignal();
    // Removed after the list was filled, so the entry can still be chosen although its file is
    // gone.
    fs::remove(file("Piano"));
    field().completer().complete(0);
    // The action is empty because the choice above is already queued. It raises its box while
    // answering drains the queue.
    EXPECT_EQ(answering({ui::ModalOk}, [] {}), Lines{"error Can't read profile!"});
    EXPECT_TRUE(events.empty());
}

TEST_F(ProfileWidgetTest, TheButtonsRunTheirHandlers) {
    make();
    click(widget->clearButton());
    drain();
    EXPECT_EQ(events, Lines{"clear"});
    field().setText("Piano");
    click(widget->saveButton());
    // The click was posted before the answer, so the save runs first and a box of its own would
    // meet the answer.
    EXPECT_EQ(answering({ui::ModalOk}, [] {}), Lines{});
    EXPECT_TRUE(fs::exists(file("Piano")));
    click(widget->deleteButton());
    EXPECT_EQ(answering({ui::ModalOk}, [] {}), Lines{"ask Delete profile 'Piano'?"});
    EXPECT_FALSE(fs::exists(file("Piano")));
}

TEST_F(ProfileWidgetTest, ClearingTheTextEmptiesTheFieldOnly) {
    make();
    WriteText(file("Piano"), "x");
    field().setText("Piano");
    // Touches neither the disk nor the owner: even clearRequested, which belongs to the button, is
    // not sent.
    widget->clearText();
    EXPECT_EQ(field().text(), "");
    EXPECT_TRUE(fs::exists(file("Piano")));
    EXPECT_TRUE(events.empty());
}

} // namespace
