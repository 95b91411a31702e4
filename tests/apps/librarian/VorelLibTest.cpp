/*
 * Drives librarian windows through command ids, signals and direct calls, and checks what their
 * menus, tool bar, status bar, tree, list and document show afterwards. The fixture supplies the
 * windows: started() takes a start option and shows a document, while newWindow() gives a window
 * without that step. Work that finishes on the event queue, such as loading, connecting or
 * closing, is awaited with PumpUntil. Where a command may open a modal dialog, the job that
 * answers it is posted before the command. Two cases, the shortcut changer and the tree search,
 * need no window at all.
 */
#include "apps/librarian/VorelLib.h"
#include "VorelLibFixture.h"
#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/CommandShortcutChanger.h"
#include "core/app/CoreApp.h"
#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "support/NoOpener.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/KvPianoSound.h"
#include "support/piano/SimulatedPiano.h"
#include "support/ui/FakeListView.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/Application.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MenuRules.h"
#include "ui/dialogs/Dialog.h"
#include "ui/layout/Sizer.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Lines.h"
#include "ui_dialogs/bars/ToolBar.h"
#include "ui_dialogs/edits/ViewAccess.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/status/RichLabel.h"
#include "ui_dialogs/status/RichText.h"
#include "ui_dialogs/status/StatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using kvtest::kAnswerMs;
using kvtest::PumpUntil;
using Lines = std::vector<std::string>;

// Options 1 and 2 pick the kind of library directly. The values 0 and 7 end at a Live Set library,
// the result when there is no recent file to open. The window starts unmodified, with tree and
// selection both on its library.
TEST_F(VorelLibTest, StartOptionChoosesTheFirstDocument) {
    const struct {
        int option;
        int kind;
        int libraryType;
    } cases[] = {{1, VorelLib::LiveSetLibrary, 2},
                 {2, VorelLib::SoundLibrary, 1},
                 {0, VorelLib::LiveSetLibrary, 2},
                 {7, VorelLib::LiveSetLibrary, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        VorelLib* window = started(c.option);
        EXPECT_EQ(window->docTemplateId(), c.kind);
        ASSERT_NE(window->library(), nullptr);
        EXPECT_EQ(window->library()->type(), c.libraryType);
        EXPECT_EQ(window->tree()->library(), window->library());
        EXPECT_EQ(window->selectedLibrary(), window->library());
        EXPECT_FALSE(window->isDocumentModified());
    }
}

// Saves a library and puts its path in the recent list, so option 7, which gives a new Live Set
// library in the case above, now opens that file. The kind comes from the file: a Sound Library,
// not the default.
TEST_F(VorelLibTest, AnUnknownStartOptionOpensTheMostRecentFile) {
    ScratchFolder folder;
    const std::string path = folder.path() + "/sounds.slibkv";
    VorelLib* first = started(2);
    ASSERT_TRUE(first->saveDocument(path));
    first->addToMru(path);

    VorelLib* second = started(7);
    // The file loads on the event queue, so the path, kind and tree may be read only after
    // isLoading() turns false.
    ASSERT_TRUE(PumpUntil([second] { return !second->isLoading(); }, kAnswerMs));
    EXPECT_EQ(second->filePath(), path);
    EXPECT_EQ(second->docTemplateId(), VorelLib::SoundLibrary);
    EXPECT_EQ(second->tree()->library(), second->library());
}

// The first filter joins the patterns of both kinds, and the others follow the order of
// m_templates, so the filter at index i + 1 belongs to the template at index i. The window has no
// document yet and its title is the application's name.
TEST_F(VorelLibTest, FiltersListEveryKindFirstThenEachKind) {
    VorelLib* window = newWindow();
    EXPECT_EQ(window->m_filters,
              (Lines{"Pantheca Files (*.allkv;*.slibkv)", "Live Set Library Files (*.allkv)",
                     "Sound Library Files (*.slibkv)"}));
    ASSERT_EQ(window->m_templates.size(), 2u);
    EXPECT_EQ(window->m_templates[0].docName, "Live Set Library");
    EXPECT_EQ(window->m_templates[0].icon, "Pantheca.png");
    EXPECT_EQ(window->m_templates[1].docName, "Sound Library");
    EXPECT_EQ(window->m_templates[1].icon, "PerfLibrary.png");
    EXPECT_EQ(window->windowTitle(), "KV Librarian");
}

TEST_F(VorelLibTest, ReadyPaneShowsTheHoveredTipOrReady) {
    VorelLib* window = started(1);
    ui::Button* open = window->toolBar()->getButton(window->command(3));
    ASSERT_NE(open, nullptr);
    // A visible widget without a tip. Hovering it must bring back "Ready", just as hovering
    // nothing does, instead of leaving the last tip in the pane.
    ui::Widget* plain = window->statusBar()->panes[1];
    ASSERT_TRUE(plain->tip().empty());

    window->hoverSignal(open);
    EXPECT_EQ(readyText(*window), "Open");
    window->hoverSignal(plain);
    EXPECT_EQ(readyText(*window), "Ready");
    window->hoverSignal(open);
    window->hoverSignal(nullptr);
    EXPECT_EQ(readyText(*window), "Ready");
}

// Both windows follow the one device the delegate owns, whichever of them is in front. The short
// settle time and the kAnswerMs timeouts are set before the connection starts, since they govern
// that exchange.
TEST_F(VorelLibTest, ConnectionStatusFollowsThePianoInEveryWindow) {
    MidiDevice* device = delegate->device();
    device->m_settleTime = 5;
    device->m_replyTimeout = kAnswerMs;
    device->m_bulkTimeout = kAnswerMs;
    VorelLib* first = started(1);
    VorelLib* second = newWindow();
    second->showView(VorelLib::SoundLibrary);
    const auto status = [](VorelLib* window) { return PaneText(*window, 1); };
    EXPECT_EQ(status(first), "Not connected");
    EXPECT_EQ(status(second), "Not connected");

    device->setPorts(piano.name(), piano.name());
    device->deviceConnect();
    // Waits on the second window only. The first must have the same text by then without more
    // pumping, so a status sent to just one window fails here.
    ASSERT_TRUE(PumpUntil([&] { return status(second) != "Not connected"; }, 4 * kAnswerMs));
    EXPECT_EQ(status(first), device->connectionStatus());
    EXPECT_EQ(status(second), device->connectionStatus());
    EXPECT_NE(device->connectionStatus().find("connected"), std::string::npos);

    // No pumping follows: both panes must read "Not connected" by the time this call returns.
    device->deviceDisconnect();
    EXPECT_EQ(status(first), "Not connected");
    EXPECT_EQ(status(second), "Not connected");
}

// The menu's items as they show when it opens: labels, "-" for a separator.
Lines Shown(const ui::Menu& menu) {
    // One flag per item, at the same index as in items(). It marks separators that would show as
    // doubles or at an end of the menu; they stay in the menu and are only passed over here.
    const std::vector<bool> redundant = ui::RedundantItems(menu);
    Lines shown;
    for (size_t i = 0; i < menu.items().size(); ++i) {
        const ui::Command* command = menu.items()[i]->command();
        if (redundant[i] || !command->visible)
            continue;
        shown.push_back(command->type == ui::Command::Separator ? "-" : command->text);
    }
    return shown;
}

// Every item, "-" for a separator item.
Lines Items(const ui::Menu& menu) {
    Lines items;
    for (const auto& item : menu.items()) {
        const ui::Command* command = item->command();
        items.push_back(command->type == ui::Command::Separator ? "-" : command->text);
    }
    return items;
}

// Looks only at the menu's own items, not deeper, and compares the whole label with its ampersand:
// "&File" matches, "File" does not. It gives null when nothing matches, so callers check the
// result or rely on the submenu being there.
const ui::Menu* Submenu(const ui::Menu& menu, const std::string& title) {
    for (const auto& item : menu.items())
        if (item->command()->type == ui::Command::SubMenu && item->command()->text == title)
            return static_cast<const ui::Menu*>(item.get());
    return nullptr;
}

// The menu holds 17 items and shows 14. The two separators after Presets show as one and the three
// before Exit as one, so 1 + 2 items drop out, while Items() still lists them all.
TEST_F(VorelLibTest, FileMenuKeepsSeparatorRunsAndShowsOneOfEach) {
    VorelLib* window = newWindow();
    const ui::Menu* file = Submenu(*window->mainMenu(), "&File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Items(*file), (Lines{"New", "&Open...", "&Save", "Save &As...", "&Close", "-",
                                   "Presets", "-", "-", "Export for DAW", "Export as Text...", "-",
                                   "Recent Files", "-", "-", "-", "E&xit"}));
    EXPECT_EQ(Shown(*file),
              (Lines{"New", "&Open...", "&Save", "Save &As...", "&Close", "-", "Presets", "-",
                     "Export for DAW", "Export as Text...", "-", "Recent Files", "-", "E&xit"}));
    EXPECT_EQ(Items(*Submenu(*file, "New")),
              (Lines{"New &Live Set Library", "New &Sound Library"}));
    EXPECT_EQ(Items(*Submenu(*file, "Presets")), (Lines{"-", "Factory Sounds", "-"}));
}

// Exit is the one quit entry: the application menu places no second one at the end of File,
// and Ctrl+Q stays on it.
TEST_F(VorelLibTest, ExitIsTheOnlyQuitEntryAndKeepsCtrlQ) {
    VorelLib* window = newWindow();
    const ui::ApplicationMenu* appMenu = window->applicationMenu();
    ASSERT_NE(appMenu, nullptr);
    // Collects every entry with the quit role rather than stopping at the first, so that a second
    // one would make the vectors differ.
    std::vector<const ui::Command*> quits;
    for (const ui::ApplicationMenu::Entry& entry : appMenu->entries())
        if (entry.role == ui::AppMenuRole::Quit)
            quits.push_back(entry.command);
    EXPECT_EQ(quits, std::vector<const ui::Command*>{window->command(20)});
    EXPECT_EQ(window->command(20)->shortcut, "Ctrl+Q");
    EXPECT_EQ(appMenu->findShortcut(*ui::ParseShortcut("Ctrl+Q")), window->command(20));
}

TEST_F(VorelLibTest, IdsWithoutCommandsBecomeSeparators) {
    VorelLib* window = newWindow();
    // These ids have no command, and a lookup gives null instead of a placeholder. Code that walks
    // a range of ids has to test for that.
    for (const int id : {19, 34, 78})
        EXPECT_EQ(window->command(id), nullptr) << id;
    const Lines sound = Items(*window->soundMenu());
    ASSERT_GE(sound.size(), 3u);
    EXPECT_EQ(Lines(sound.begin(), sound.begin() + 3), (Lines{"-", "-", "Send to &Edit Buffer"}));
    const ui::Menu* help = Submenu(*window->mainMenu(), "&Help");
    ASSERT_NE(help, nullptr);
    // Of these eight items three show. The leading and trailing separators vanish altogether, and
    // the pair between the two commands becomes one.
    EXPECT_EQ(Items(*help), (Lines{"-", "-", "-", "&Manual", "-", "-", "&Product Page", "-"}));
    EXPECT_EQ(Shown(*help), (Lines{"&Manual", "-", "&Product Page"}));
    const ui::Menu* edit = Submenu(*window->mainMenu(), "&Edit");
    ASSERT_NE(edit, nullptr);
    const Lines shownEdit = Shown(*edit);
    ASSERT_GE(shownEdit.size(), 3u);
    EXPECT_EQ(Lines(shownEdit.end() - 3, shownEdit.end()),
              (Lines{"Recei&ve All...", "-", "Sound"}));
}

// The product page opens in the browser without the window waiting for it (some desktops'
// xdg-open waits for the browser), and says so when no program can open it.
TEST_F(VorelLibTest, TheProductPageOpensWithoutWaitingAndSaysWhenItCannot) {
    VorelLib* window = newWindow();
    const std::string url = testApp.app().url();
    window->onCommand(85);
    EXPECT_EQ(testApp.services().launches, (std::vector<Lines>{{"xdg-open", url}}));

    const NoOpener noOpener;
    testApp.services().startsPrograms = true;
    std::string shown;
    // Posted before the command runs, because onCommand does not return while the message box is
    // open. The box's own event loop runs this job, which reads the text and ends the dialog; by
    // the next statement after onCommand, shown is filled.
    testApp.app().post([&] {
        auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
        ASSERT_NE(box, nullptr) << "no message box came";
        shown = box->heading + "|" + box->text;
        box->endDialog(ui::ModalOk);
    });
    window->onCommand(85);
    // Only the first line is compared: the heading, a bar and the address. Whatever the box says
    // on later lines is free to change.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "Cannot open|" + url);
}

// Walks ids 0 to 99 and skips those without a command. A second checkable command anywhere in that
// range would lengthen the vector and fail the comparison.
TEST_F(VorelLibTest, OnlyTheKeyboardIsCheckable) {
    VorelLib* window = newWindow();
    std::vector<int> checkable;
    for (int id = 0; id < 100; ++id)
        if (const ui::Command* command = window->command(id); command && command->checkable)
            checkable.push_back(id);
    EXPECT_EQ(checkable, std::vector<int>{65});
    EXPECT_EQ(window->command(6)->shortcut, "Ctrl+W");
    EXPECT_EQ(window->command(67)->text, "KV &Editor");
    EXPECT_EQ(window->command(67)->icon, "VorelEdit_KV.png");
}

// The changer puts its shortcut on the command when built and restores the old one when destroyed.
// From "Ctrl+R" to "Enter" and back makes two signals; when the command already has "Enter"
// neither step changes anything, so there are none. An empty shortcut is restored as empty.
TEST(CommandShortcutChanger, RelabelsForItsLifeAndSignalsOnlyChanges) {
    kvtest::TestApp app("KV Test"); // the signals' main thread
    const struct {
        const char* own;
        const char* shown;
        int signals;
    } cases[] = {{"Ctrl+R", "Enter", 2}, {"Enter", "Enter", 0}, {"", "Enter", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        ui::Command command("&Send", c.own);
        int signals = 0;
        // The connection is held in a variable for the whole pass, so that the signal sent by the
        // changer's destructor is counted as well.
        const auto counting = command.changed.connect([&signals] { ++signals; });
        {
            CommandShortcutChanger changer(&command, c.shown);
            EXPECT_EQ(command.shortcut, c.shown);
        }
        EXPECT_EQ(command.shortcut, c.own);
        EXPECT_EQ(signals, c.signals);
    }
}

// Turns the bar's layout into a list of names: "|" for a vertical line, "New" for the button with
// the new-document menu, and otherwise the id of the command behind the button.
TEST_F(VorelLibTest, ToolBarOrder) {
    VorelLib* window = newWindow();
    ToolBar* bar = window->toolBar();
    Lines order;
    bar->widgetLayout()->visitWidgets([&](ui::AnyWidget any) {
        ui::Widget* widget = any.widget();
        if (dynamic_cast<ui::VerLine*>(widget) != nullptr) {
            order.push_back("|");
        } else if (auto* button = dynamic_cast<ui::Button*>(widget)) {
            // A button that matches neither the menu nor any id keeps "?", so an unknown one shows
            // up in the failed comparison instead of being skipped.
            std::string name = button->menu == window->newMenu() ? "New" : "?";
            for (int id = 0; id < 100; ++id)
                if (window->command(id) && bar->getButton(window->command(id)) == button)
                    name = std::to_string(id);
            order.push_back(name);
        }
    });
    EXPECT_EQ(order, (Lines{"New", "3",  "4", "|",  "22", "23", "|",  "49", "50", "|", "25",
                            "|",   "63", "|", "31", "32", "|",  "67", "|",  "72", "75"}));
}

// Gives the first sizer among the window's widgets, or null if it has none. A second sizer placed
// before the tree's would be found in its stead.
ui::Sizer* TreeSizer(const VorelLib& window) {
    for (ui::Widget* widget : window.widgets())
        if (auto* sizer = dynamic_cast<ui::Sizer*>(widget))
            return sizer;
    return nullptr;
}

// The stored position is in unscaled units and is multiplied by the window's scale. With nothing
// stored it is 200, and a stored 260 at a scale of 1.5 would give 390.
TEST_F(VorelLibTest, TreeSplitterIsKeptUnderItsName) {
    VorelLib* window = newWindow();
    ui::Sizer* sizer = TreeSizer(*window);
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->sizerPosition(), int(200 * window->scaleUIX()));

    // Written before the second window is made, which has to pick the value up while it is being
    // built. The key joins the view's name and the sizer's, so renaming either loses the user's
    // position.
    CoreApp::instance()->writeProfileInt("SizersUIX", "LibraryView-TreeSizer", 260);
    VorelLib* another = newWindow();
    ASSERT_NE(TreeSizer(*another), nullptr);
    EXPECT_EQ(TreeSizer(*another)->sizerPosition(), int(260 * another->scaleUIX()));
}

TEST_F(VorelLibTest, NewCommandsOpenAnotherWindowOfTheKind) {
    VorelLib* window = started(1);
    for (const int id : {1, 2}) {
        SCOPED_TRACE(id);
        // Read anew in each pass, since the window opened by the pass before stays open and counts
        // too.
        const size_t before = DocumentWindow::m_windows.size();
        window->onCommand(id);
        ASSERT_EQ(DocumentWindow::m_windows.size(), before + 1);
        auto* opened = dynamic_cast<VorelLib*>(DocumentWindow::m_windows.back());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->docTemplateId(),
                  id == 1 ? VorelLib::LiveSetLibrary : VorelLib::SoundLibrary);
        EXPECT_EQ(opened->selectedLibrary(), opened->library());
        EXPECT_TRUE(opened->isWindowVisible());
    }
}

// Walks down with the list's child request and up with command 63, and the selection must follow
// each time. At the root a parent request does nothing, and selecting a null library leaves the
// group selected.
TEST_F(VorelLibTest, UpFolderAndTheListsRequestsMoveTheTreeSelection) {
    VorelLib* window = started(1);
    Library* root = window->library();
    ASSERT_FALSE(root->children().empty());
    Library* group = root->children().front().get();

    window->list()->childRequest(0);
    EXPECT_EQ(window->selectedLibrary(), group);
    window->onCommand(63);
    EXPECT_EQ(window->selectedLibrary(), root);
    window->list()->parentRequest(); // the root has no parent folder: nothing changes
    EXPECT_EQ(window->selectedLibrary(), root);

    window->selectLibrary(group, 3);
    EXPECT_EQ(window->selectedLibrary(), group);
    window->selectLibrary(nullptr, 1);
    EXPECT_EQ(window->selectedLibrary(), group);
}

// Each step through the history rebuilds the list: it shows the sounds the step restored, and no
// row of a sound the step took away stays selected (kept by its number, the selection would name
// another sound or none). Two sounds are added in one step, the second deleted in the next.
TEST_F(VorelLibTest, UndoAndRedoCommandsStepTheDocumentAndKeepTheViewsOnIt) {
    VorelLib* window = started(2);
    auto* sounds = static_cast<PatchGroup*>(window->library());
    // Each sound is a real edit buffer dump of a factory sound, parsed into a patch made by the
    // device. The two thus have names of their own, by which the rows can be told apart.
    for (int number : {0, 1}) {
        const auto bytes = kvtest::KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
        sounds->addPatchDump(delegate->device()->createPatchDump(0))
            ->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    }
    window->updateView(true);
    window->setDocumentModified(true);
    // Called once after both sounds are in, so that they form a single undo step. A call inside
    // the loop could split them, and the second undo below would then leave one sound behind.
    window->undoCheck();
    // Deleted as the list deletes: emptied, then taken out.
    sounds->patchDumpAt(1)->reset();
    sounds->removeEmptyPatches();
    window->updateView(true);
    window->undoCheck();
    VoicesListView* list = window->list();
    // Reads the fake table's own row count, not the library's, so a list that was not rebuilt
    // after a step is caught showing too many or too few rows.
    const auto& table = kvtest::FakeViewOf<kvtest::FakeListView>(*list);
    // The names on the rows the table shows.
    const auto shown = [list, &table] {
        Lines names;
        for (int row = 0; row < table.shownRows; ++row)
            names.push_back(list->itemText(row, 0));
        return names;
    };
    const Lines first{kvtest::KvPianoSound::Factory(0).name()};
    const Lines both{first.front(), kvtest::KvPianoSound::Factory(1).name()};
    ASSERT_EQ(shown(), first);

    // As after a save: the step makes the document differ from its file again.
    window->setDocumentModified(false);
    window->onCommand(22);
    EXPECT_EQ(shown(), both) << "the delete undone";
    EXPECT_TRUE(window->isDocumentModified());
    // Selects the second sound, at row 1, just before the undo that removes both. If the selection
    // were kept by number it would point past the end of an empty list.
    list->setCurSel(1, {1});
    window->onCommand(22);
    EXPECT_EQ(window->library()->itemCount(), 0);
    EXPECT_EQ(shown(), Lines{}) << "the adding of both undone";
    EXPECT_EQ(list->selectedRows(), std::vector<int>{}) << "a sound that is gone stays selected";
    EXPECT_EQ(list->curSel(), -1);

    window->setDocumentModified(false);
    window->onCommand(23);
    EXPECT_EQ(shown(), both) << "the adding redone";
    EXPECT_TRUE(window->isDocumentModified());
    // The same check forwards: redoing the delete leaves one row, so a kept row 1 would name no
    // sound.
    list->setCurSel(1, {1});
    window->onCommand(23);
    EXPECT_EQ(shown(), first) << "the delete redone";
    EXPECT_EQ(list->selectedRows(), std::vector<int>{}) << "a sound that is gone stays selected";
    EXPECT_EQ(list->curSel(), -1);
    EXPECT_EQ(window->selectedLibrary(), window->library());
    EXPECT_EQ(window->tree()->library(), window->library());
}

// Controllers over three stored sounds: the value turned on the panel goes into each of them,
// the document is marked and takes one undo step, and the piano hears nothing.
TEST_F(VorelLibTest, ControllersWritesEverySelectedSoundAsOneUndoStep) {
    // The same number as the hexadecimal address in the XML below. The two must stay equal, or the
    // panel would change one parameter while volumes() reads another.
    constexpr uint32_t kVolume = 0x46002B;
    // The section must be known to the device before command 60 opens its panel. It has one knob,
    // which is why the posted job can take the first control as Volume.
    delegate->device()->addXml(
        "<root><section name='Sound:Controllers' title='Controllers'>"
        "<knob title='Volume' address='46002B' max='127'/></section></root>");
    VorelLib* window = started(2);
    auto* sounds = static_cast<PatchGroup*>(window->library());
    for (int number : {0, 1, 2}) {
        const auto bytes = kvtest::KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
        sounds->addPatchDump(delegate->device()->createPatchDump(0))
            ->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    }
    window->updateView(true);
    window->setDocumentModified(true);
    window->undoCheck();
    window->list()->selectAll();
    // The group is read again each time: an undo replaces the document's tree.
    const auto volumes = [window] {
        auto* group = static_cast<PatchGroup*>(window->library());
        std::vector<int> out;
        for (int row = 0; row < group->itemCount(); ++row)
            out.push_back(group->patchDumpAt(row)->getParameterData(MidiParam(kVolume, 1)));
        return out;
    };
    const std::vector<int> before = volumes();
    // Makes sure the sounds do not all hold 77 already, for then the check after the dialog would
    // pass even if nothing had been written.
    ASSERT_NE(before, (std::vector<int>{77, 77, 77}));
    // Runs inside the dialog's event loop while onCommand(60) waits. It turns the knob to 77 and
    // closes with OK; the asserts end only this job, so a failed one leaves the dialog open.
    testApp.app().post([this] {
        auto* dialog = dynamic_cast<PanelDlg*>(ui::getWindow(testApp.app().activeDialogId()));
        ASSERT_NE(dialog, nullptr);
        auto* panel = dynamic_cast<Panel*>(dialog->panel());
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->controls().empty());
        panel->controls().front()->performValueChange(77, 0);
        dialog->endDialog(ui::ModalOk);
    });
    // Clears the mark left by adding the sounds, so that the true expected below can come only
    // from the command.
    window->setDocumentModified(false);
    window->onCommand(60);
    EXPECT_EQ(volumes(), (std::vector<int>{77, 77, 77}));
    EXPECT_TRUE(window->isDocumentModified());
    window->onCommand(22);
    EXPECT_EQ(volumes(), before) << "one undo step takes every sound back";
}

// Tells two cases apart: a selected node that carries no library empties the list, while no
// selected node at all leaves the list on what it shows.
TEST_F(VorelLibTest, ANodeWithoutALibraryClearsTheListAndNoSelectionKeepsIt) {
    VorelLib* window = started(1);
    BanksTreeCtrl* tree = window->tree();
    BanksTreeCtrl::Node* plain = tree->root.addItem("plain", NodeData());
    tree->reloadModel();

    tree->selectItem(plain);
    window->onFolderChanged();
    EXPECT_EQ(window->selectedLibrary(), nullptr);

    // Puts a library back into the list by hand, so that the next call has something to lose. Were
    // a missing node treated like the plain one, selectedLibrary() would be null again.
    window->list()->setLibrary(window->library());
    tree->reloadModel(); // no node selected
    window->onFolderChanged();
    EXPECT_EQ(window->selectedLibrary(), window->library());
}

TEST_F(VorelLibTest, TheManualOpensThroughXdgOpen) {
    // Shared with the posted job, whose copy of the pointer keeps the string alive however late
    // the job runs. If no message box is active the string stays empty, which is what the test
    // expects.
    VorelLib* window = started(1);
    // An error box instead is read and closed, not left waiting.
    const auto box = std::make_shared<std::string>();
    testApp.app().post([this, box] {
        if (auto* dialog =
                dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()))) {
            *box = dialog->heading + "|" + dialog->text;
            dialog->endDialog(ui::ModalOk);
        }
    });
    window->onCommand(79);
    EXPECT_EQ(*box, "");
    EXPECT_EQ(testApp.services().launches, (std::vector<std::vector<std::string>>{
                                               {"xdg-open", ResourceFolder() + "/VorelLib.pdf"}}));
}

TEST_F(VorelLibTest, CloseCommandEndsTheWindow) {
    VorelLib* window = started(2);
    window->onCommand(6);
    // Closing may finish on the event queue, so the test waits for the list of windows to empty
    // instead of reading it at once.
    EXPECT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs));
}

// The search visits a node, then its children in order, each with its whole subtree. The start
// node itself counts, and the search never climbs above it: from inner, &a is not found though its
// parent holds it.
TEST(GetLibraryItem, FindsTheFirstMatchDepthFirst) {
    using Node = TreeNode<NodeData>;
    // Only the addresses of these two matter, as distinct pointers to look for; no Library object
    // is ever made.
    int a = 0;
    int b = 0;
    const auto data = [](void* pointer) {
        NodeData d;
        d.data = pointer;
        return d;
    };
    Node root;
    Node* first = root.addItem("first", data(&a));
    // Holds the same pointer as second, which is nearer the root but later in order. A search from
    // the root for &b must give inner; one going level by level would give second.
    Node* inner = first->addItem("inner", data(&b));
    Node* second = root.addItem("second", data(&b));
    Node* plain = second->addItem("plain", NodeData());
    // A null library is a value like any other here: from the root it matches the root itself,
    // whose data is empty, and from plain it matches plain. A null start node gives null.
    const struct {
        Node* from;
        void* library;
        Node* found;
    } cases[] = {{&root, &b, inner},
                 {&root, &a, first},
                 {second, &b, second},
                 {&root, nullptr, &root},
                 {second->children.front().get(), nullptr, plain},
                 {inner, &a, nullptr},
                 {nullptr, &a, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(getLibraryItem(c.from, static_cast<Library*>(c.library)), c.found);
}

TEST_F(VorelLibTest, SelectionCountShowsFromTwoPatchesOnALaterPass) {
    VorelLib* window = started(1);
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "Ready"}, {1, "Ready"}, {2, "2 patches selected"}, {3, "3 patches selected"}};
    for (const auto& c : cases) {
        // Called directly, the count reaches the pane at once. One patch still reads "Ready"; the
        // text with a number begins at two.
        window->onPatchesSelected(c.count);
        EXPECT_EQ(readyText(*window), c.text) << c.count;
    }
    // Nothing is selected: the count goes through the event queue.
    window->onVoiceSelectionChanged();
    // The old text must still stand right after the call, which proves the count was put off and
    // not computed on the spot. The pane turns to "Ready" once the queue has run.
    EXPECT_EQ(readyText(*window), "3 patches selected");
    EXPECT_TRUE(PumpUntil([&] { return readyText(*window) == "Ready"; }, kAnswerMs));
}

} // namespace
