#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "ui/dialogs/Dialog.h"
#include "ui/platform/FilePanels.h"
#include "ui/platform/Platform.h"
#include "ui/windows/Window.h"

#include "support/ScratchFolder.h"
#include "support/gtk/GtkFileChoosers.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioSteps.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Plays the user at the chooser: on each tick where the chooser runs with its folder loaded, the
// step function may act; it gives up with Cancel after many ticks so that a broken chooser ends.
struct ChooserScript {
    std::function<bool(GtkFileChooser*)> step;
    int ticks = 0;
};

gboolean OnTick(gpointer data) {
    auto* script = static_cast<ChooserScript*>(data);
    GtkFileChooser* chooser = kvtest::RunningFileChooser();
    if (chooser == nullptr)
        return G_SOURCE_CONTINUE;
    if (++script->ticks > 1500) {
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return G_SOURCE_CONTINUE;
    }
    // The chooser loads its folder after it shows; a user acts once the folder is there.
    gchar* folder = gtk_file_chooser_get_current_folder(chooser);
    const bool ready = folder != nullptr;
    g_free(folder);
    if (!ready)
        return G_SOURCE_CONTINUE;
    script->step(chooser);
    return G_SOURCE_CONTINUE;
}

// Runs the panel call while the script plays the user.
std::string RunScripted(ChooserScript& script, const std::function<std::string()>& call) {
    const guint source = g_timeout_add(20, OnTick, &script);
    std::string result = call();
    g_source_remove(source);
    return result;
}

bool FilterShows(GtkFileChooser* chooser, const char* name) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    if (filter == nullptr)
        return false;
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

// The real save chooser: "bank" is typed where bank.syx exists, so the question is about
// bank.syx; declining it keeps the chooser, and the next name is taken with its extension.
TEST(GtkFileChooserTest, TheReplaceQuestionNamesTheCompletedFileAndDecliningKeepsTheChooser) {
    kvtest::GtkTestApp testApp(30000);
    ScratchFolder folder;
    const std::string existing = folder / "bank.syx";
    ASSERT_TRUE(WriteFileAtomically(existing, "old"));

    std::vector<std::string> asked;
    bool filterIgnoresCase = false;
    int step = 0;
    ChooserScript script;
    script.step = [&](GtkFileChooser* chooser) {
        if (step == 0) {
            filterIgnoresCase = FilterShows(chooser, "A.SYX") && FilterShows(chooser, "a.syx") &&
                                !FilterShows(chooser, "a.txt");
            gtk_file_chooser_set_current_name(chooser, "bank");
        } else if (step == 1 && asked.size() == 1) {
            gtk_file_chooser_set_current_name(chooser, "fresh");
        } else {
            return false;
        }
        ++step;
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        return true;
    };
    ui::FilePanelRequest request;
    request.title = "Save Bank";
    request.folder = folder.path();
    request.name = "untitled.syx";
    request.filter = "SysEx Files (*.syx)|All (*.*)";
    request.complete = [](const std::string& path) {
        return MatchesExtensions(path, {"syx"}) ? path : path + ".syx";
    };
    request.confirmReplace = [&](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    ASSERT_NE(panels, nullptr);
    const std::string result = RunScripted(script, [&] { return panels->saveFile(request); });

    EXPECT_EQ(result, folder / "fresh.syx");
    EXPECT_EQ(asked, std::vector<std::string>{existing});
    EXPECT_TRUE(filterIgnoresCase);
    EXPECT_EQ(testApp.app().activeDialogId(), nullptr);
}

// A proposed name that is no UTF-8 (a file named by a program that wrote Latin-1) shows in its
// readable form, which the chooser holds as a name: Save as it stands takes that name.
TEST(GtkFileChooserTest, AProposedNameThatIsNoUtf8IsShownReadableAndTakenAsShown) {
    kvtest::GtkTestApp testApp(30000);
    ScratchFolder folder;
    std::string shown;
    ChooserScript script;
    script.step = [&](GtkFileChooser* chooser) {
        gchar* name = gtk_file_chooser_get_current_name(chooser);
        shown = name != nullptr ? name : "";
        g_free(name);
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        return true;
    };
    ui::FilePanelRequest request;
    request.title = "Save File";
    request.folder = folder.path();
    request.name = "Fl\xFCgel.slibkv";
    request.filter = "Sound Library Files (*.slibkv)";
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    ASSERT_NE(panels, nullptr);
    const std::string result = RunScripted(script, [&] { return panels->saveFile(request); });

    EXPECT_EQ(shown, "Fl\u00FCgel.slibkv");
    EXPECT_EQ(result, folder / "Fl\u00FCgel.slibkv");
}

// A file named in Latin-1 (as an old archive unpacks it) has a display name that is no longer
// its name; the library filter still lists it, and the user clicks it and Open: the chooser
// gives the file's own bytes. A file of another kind stays out of the list.
TEST(GtkFileChooserTest, AFileNamedInLatin1IsListedUnderItsFilterAndChosenByItsBytes) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp(30000);
    ScratchFolder folder;
    const std::string latin1 = folder / "Fl\xFCgel.slibkv";
    const std::string utf8 = folder / "Fl\u00FCgel.SLIBKV";
    const std::string other = folder / "Fl\xFCgel.txt";
    for (const std::string& path : {latin1, utf8, other})
        ASSERT_TRUE(WriteFileAtomically(path, "x"));

    std::optional<bool> latin1Listed;
    bool otherListed = false;
    int clicked = -100;
    ChooserScript script;
    script.step = [&](GtkFileChooser* chooser) {
        // The chooser's layout still moves while its side bar and list fill in: a click that
        // missed (its row or its button had moved) is made again, past a double click's time.
        if (script.ticks - clicked < 25)
            return true;
        // The folder is listed once the file of an ordinary name is.
        if (!latin1Listed) {
            if (!kvtest::FileChooserRowCentre(utf8))
                return true;
            latin1Listed = kvtest::FileChooserRowCentre(latin1).has_value();
            otherListed = kvtest::FileChooserRowCentre(other).has_value();
        }
        const std::optional<ui::Point> target = kvtest::FileChooserPath() != latin1
                                                    ? kvtest::FileChooserRowCentre(latin1)
                                                    : kvtest::FileChooserButtonCentre(true);
        if (!target) {
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            return true;
        }
        kvtest::ClickAt(*target);
        clicked = script.ticks;
        return true;
    };
    ui::FilePanelRequest request;
    request.title = "Open";
    request.folder = folder.path();
    request.filter = "Sound Library Files (*.slibkv)|Text Files (*.txt)";
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    ASSERT_NE(panels, nullptr);
    const std::string result = RunScripted(script, [&] { return panels->openFile(request); });

    EXPECT_EQ(latin1Listed, true);
    EXPECT_FALSE(otherListed);
    EXPECT_EQ(result, latin1);
}

TEST(GtkFileChooserTest, ACancelledOpenChooserGivesNothing) {
    kvtest::GtkTestApp testApp(30000);
    ScratchFolder folder;
    ChooserScript script;
    script.step = [](GtkFileChooser* chooser) {
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    };
    ui::FilePanelRequest request;
    request.title = "Open";
    request.folder = folder.path();
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    EXPECT_EQ(RunScripted(script, [&] { return panels->openFile(request); }), "");
}

// The chooser is none of the program's windows, yet while it runs the window that opened it
// counts as having a dialog over it, as with the program's own dialogs; no other window does.
TEST(GtkFileChooserTest, TheWindowThatOpenedAChooserHasADialogOverItWhileItRuns) {
    kvtest::GtkTestApp testApp(30000);
    ui::Window window;
    ui::Window other;
    window.showWindow(true);
    other.showWindow(true);
    std::vector<std::string> seen;
    ChooserScript script;
    script.step = [&](GtkFileChooser* chooser) {
        seen.push_back(std::string(ui::HasDialogOver(window.windowId()) ? "window" : "") +
                       (ui::HasDialogOver(other.windowId()) ? " other" : ""));
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        return true;
    };
    ScratchFolder folder;
    ui::FilePanelRequest request;
    request.parent = window.windowId();
    request.title = "Open";
    request.folder = folder.path();
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(RunScripted(script, [&] { return panels->openFile(request); }), "");
    EXPECT_EQ(seen, std::vector<std::string>{"window"});
    EXPECT_FALSE(ui::HasDialogOver(window.windowId()));
}

// A chooser nobody answers is cancelled when the test's watchdog fires, so that the test fails
// instead of hanging. The watchdog first fires in the chooser's own loop: the call runs no other.
TEST(GtkFileChooserTest, AChooserNobodyAnswersEndsWithTheWatchdog) {
    kvtest::GtkTestApp testApp(100);
    ui::FilePanelRequest request;
    request.title = "Open";
    ui::FilePanels* panels = testApp.app().platform().filePanels();
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->openFile(request), "");
    EXPECT_TRUE(testApp.timedOut());
    EXPECT_EQ(testApp.app().activeDialogId(), nullptr);
}

} // namespace
