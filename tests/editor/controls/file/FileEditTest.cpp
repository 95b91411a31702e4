/*
 * Drives MidiFileEdit, a field that holds one file path and steps through the files of a folder,
 * by keys, mouse, wheel, menu and search dialog. The fixture fills a scratch folder, answers the
 * menu in place of a user and collects the emitted paths in changes. A field reads its folder and
 * extensions from the settings when it is made, so settings() has to come before field(). take()
 * returns the changes so far and empties the list, so an expectation covers what happened since
 * the last take. Time is the fixture's clock, which moves when a test or the menu handler advances
 * it.
 */
#include "../ctrls/CtrlFixture.h"
#include "core/app/CoreApp.h"
#include "core/text/StringUtils.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "midi/services/ParamSearch.h"
#include "support/ScratchFolder.h"
#include "support/ui/FakePlatform.h"
#include "support/ui/RecordingPainter.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace kvtest {
namespace {

namespace fs = std::filesystem;
using Clock = MidiFileEdit::Clock;

// Makes an empty file in the folder; its path.
std::string Touch(const ScratchFolder& folder, const std::string& name) {
    // The temporary stream closes at the end of this statement, so the file is on disk before its
    // path is used.
    std::ofstream(folder / name).put('x');
    return folder / name;
}

// The files of the folder with the extension (any letter case), in the order a directory
// iteration gives them: the order the field must step in.
std::vector<std::string> Listed(const ScratchFolder& folder, const std::string& extension) {
    // A directory iteration has no specified order, so the tests refer to files[i] and not to
    // names. The list must be made after the files it should contain.
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        if (qv::l_iequals(entry.path().extension().string(), "." + extension))
            files.push_back(folder / entry.path().filename().string());
    return files;
}

// The files a menu offers at its top level, as the paths it carries.
std::vector<std::string> MenuFiles(ui::Menu& menu) {
    // An item that is itself a menu is passed over, so the files inside a sub-menu are not listed.
    std::vector<std::string> files;
    for (const auto& item : menu.items())
        if (dynamic_cast<ui::Menu*>(item.get()) == nullptr)
            files.push_back(ui::CommandDataText(item->command()->data));
    return files;
}

// The key pressed and released with the modifiers held.
void Press(FakeServices& services, MidiFileEdit& f, int key, int modifiers = 0) {
    // The modifiers are read from the services and are no part of the key event. They are set
    // before the key goes down and cleared after it comes up, so that the next input does not
    // inherit them.
    services.modifiers = modifiers;
    f.onKeyDown(KeyEvent{false, false, key, 1});
    f.onKeyUp(KeyEvent{false, false, key, 0});
    services.modifiers = 0;
}

// The default point is the middle of the 100 by 22 field, to the left of the arrows.
MouseEvent Mouse(int button, int x = 50, int y = 11, int delta = 0) {
    MouseEvent event;
    event.button = button;
    event.x = x;
    event.y = y;
    event.delta = delta;
    return event;
}

// Makes the folder the current directory for its lifetime.
class CurrentDirectory {
public:
    // m_old is initialised before the body runs and so holds the directory from before the change.
    explicit CurrentDirectory(const std::string& path) : m_old(fs::current_path()) {
        fs::current_path(path);
    }
    // The current directory belongs to the whole process. Restoring it in the destructor covers a
    // test that a failed assertion ends early, which would otherwise leave later tests in the
    // scratch folder.
    ~CurrentDirectory() { fs::current_path(m_old); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    fs::path m_old;
};

class FileEditTest : public CtrlTest {
protected:
    // Three files differ in the letter case of the same extension and one has another extension.
    // They have to exist before Listed runs, which should find the three.
    FileEditTest() {
        Touch(folder, "Bright_Piano.SYX");
        Touch(folder, "notes.txt");
        Touch(folder, "organ.syx");
        Touch(folder, "strings.Syx");
        files = Listed(folder, "syx");
        // Stands in for a user at the menu: it records the files offered, lets menuTime pass as if
        // the menu had stayed open, and returns the command that carries the path in pick. A null
        // result means the menu was closed without a choice. The clock moves inside the call, so
        // the field sees the later time once the menu returns.
        rig.app.platform().menuChoice = [this](ui::Menu& menu,
                                               std::optional<ui::Point>) -> ui::Command* {
            menus.push_back(MenuFiles(menu));
            clock += menuTime;
            for (const auto& item : menu.items())
                if (ui::CommandDataText(item->command()->data) == pick)
                    return item->command();
            return nullptr;
        };
    }

    CoreApp& app() { return rig.app.app(); }
    // The section is derived from the title, so the title given here must be the one the field is
    // made with.
    void settings(const std::string& title, const std::string& folderText,
                  const std::string& extensions) {
        app().writeProfileString(MidiFileEdit::settingsSection(title), "folder", folderText);
        app().writeProfileString(MidiFileEdit::settingsSection(title), "ext", extensions);
    }
    // A field over the scratch folder's "syx" files, on a rectangle of 100 by 22, whose menu
    // clock is the test's and whose changes go into changes.
    MidiFileEdit& field(const std::string& title = "Sound File") {
        // The panel makes the field and destroys it through rig.panel.destroy. The connection to
        // changes comes after construction, so nothing emitted while the field is being made would
        // be recorded.
        FileEditInfo info;
        info.title = title;
        MidiFileEdit& made = rig.panel.make<MidiFileEdit>(rig.window, info);
        made.setRect({0, 0, 100, 22});
        made.now = [this] { return clock; };
        made.m_file_changed.connect([this](const std::string& path) { changes.push_back(path); });
        return made;
    }
    void press(MidiFileEdit& f, int key, int modifiers = 0) {
        Press(rig.app.services(), f, key, modifiers);
    }
    std::vector<std::string> take() { return std::exchange(changes, {}); }

    ScratchFolder folder;
    std::vector<std::string> files;
    std::vector<std::string> changes;
    // One entry for each menu the handler answered, so the size also counts how often a menu
    // opened.
    std::vector<std::vector<std::string>> menus;
    // Far from the clock's zero, which the field's stamps start at.
    Clock::time_point clock = Clock::time_point(std::chrono::hours(1));
    Clock::duration menuTime = std::chrono::milliseconds(200);
    std::string pick;
};

TEST_F(FileEditTest, StepsStayOnTheEndFilesAndEmitNothingThere) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    ASSERT_EQ(files.size(), 3u) << "the extension matches in any letter case";
    f.setFilename(files[0]);
    EXPECT_EQ(take(), std::vector<std::string>{files[0]});
    f.selectFile(MidiFileEdit::Previous);
    EXPECT_EQ(take(), std::vector<std::string>{}) << "nothing before the first file";
    // Three steps give two changes: Next goes to files[1], Last to files[2], and the second Next
    // has nowhere to go and emits nothing.
    f.selectFile(MidiFileEdit::Next);
    f.selectFile(MidiFileEdit::Last);
    f.selectFile(MidiFileEdit::Next);
    EXPECT_EQ(take(), (std::vector<std::string>{files[1], files[2]}));
    f.selectFile(MidiFileEdit::Previous);
    f.selectFile(MidiFileEdit::First);
    EXPECT_EQ(take(), (std::vector<std::string>{files[1], files[0]}));
    // The cast makes a step outside the named ones, for which getFilename has to answer with the
    // current file.
    EXPECT_EQ(f.getFilename(MidiFileEdit::SelectFile(7)), files[0]) << "an unknown step stays";
}

TEST_F(FileEditTest, SettingTheSameFileEmitsAgainAndShowsTheShortTitle) {
    MidiFileEdit& f = field();
    const std::string bright = folder / "Bright_Piano.SYX";
    f.setFilename(bright);
    f.setFilename(bright);
    EXPECT_EQ(take(), (std::vector<std::string>{bright, bright}));
    // The short title drops the folder and the extension and shows the underscore as a space.
    EXPECT_EQ(f.text(), "Bright Piano");
    f.setFilename("");
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(take(), std::vector<std::string>{""});
}

// Every input that steps, from the middle file.
struct StepInput {
    // Becomes the name of the test instance, which GoogleTest requires to be unique and made of
    // ASCII letters and digits.
    const char* name;
    std::function<void(MidiFileEdit&, FakeServices&)> act;
    // An index into files. The start is the middle one of three, so a step back or a jump to the
    // first file gives 0, and a step forward or a jump to the last gives 2.
    size_t expected;
};

class FileEditSteps : public FileEditTest, public testing::WithParamInterface<StepInput> {};

TEST_P(FileEditSteps, StepFromTheMiddleFile) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[1]);
    // Drops the change that setting the start file emitted, so that the check below sees the step
    // alone.
    take();
    GetParam().act(f, rig.app.services());
    EXPECT_EQ(f.filename(), files[GetParam().expected]);
    EXPECT_EQ(take(), std::vector<std::string>{files[GetParam().expected]});
    EXPECT_EQ(menus.size(), 0u) << "no input here opens the menu";
}

void Key(MidiFileEdit& f, FakeServices& services, int key) {
    Press(services, f, key);
}

// The mouse cases fix the borders of the arrows on the 100 by 22 field. They begin at x = 91 and
// include the right edge at 100. The upper arrow steps back and includes the middle line at y =
// 11, and the lower one starts at 12 and steps forward. A negative wheel delta steps forward.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FileEditSteps,
    testing::Values(
        StepInput{"Plus", [](auto& f, auto& t) { Key(f, t, '+'); }, 2},
        StepInput{"Right", [](auto& f, auto& t) { Key(f, t, ui::Key_Right); }, 2},
        StepInput{"Down", [](auto& f, auto& t) { Key(f, t, ui::Key_Down); }, 2},
        StepInput{"Minus", [](auto& f, auto& t) { Key(f, t, '-'); }, 0},
        StepInput{"Left", [](auto& f, auto& t) { Key(f, t, ui::Key_Left); }, 0},
        StepInput{"Up", [](auto& f, auto& t) { Key(f, t, ui::Key_Up); }, 0},
        StepInput{"Home", [](auto& f, auto& t) { Key(f, t, ui::Key_Home); }, 0},
        StepInput{"PageUp", [](auto& f, auto& t) { Key(f, t, ui::Key_PageUp); }, 0},
        StepInput{"End", [](auto& f, auto& t) { Key(f, t, ui::Key_End); }, 2},
        StepInput{"PageDown", [](auto& f, auto& t) { Key(f, t, ui::Key_PageDown); }, 2},
        StepInput{"Button8", [](auto& f, auto&) { f.onMouseDown(Mouse(8)); }, 0},
        StepInput{"Button16", [](auto& f, auto&) { f.onMouseDown(Mouse(16)); }, 2},
        StepInput{"WheelDown", [](auto& f, auto&) { f.onMouseWheel(Mouse(0, 50, 11, -1)); }, 2},
        StepInput{"WheelUp", [](auto& f, auto&) { f.onMouseWheel(Mouse(0, 50, 11, 1)); }, 0},
        StepInput{"LowerArrow", [](auto& f, auto&) { f.onMouseDown(Mouse(1, 95, 12)); }, 2},
        StepInput{"UpperArrow", [](auto& f, auto&) { f.onMouseDown(Mouse(1, 95, 10)); }, 0},
        StepInput{"ArrowsMiddleLine", [](auto& f, auto&) { f.onMouseDown(Mouse(1, 95, 11)); }, 0},
        StepInput{"ArrowsRightEdge", [](auto& f, auto&) { f.onMouseDown(Mouse(1, 100, 22)); }, 2},
        StepInput{"ArrowsLeftEdge", [](auto& f, auto&) { f.onMouseDown(Mouse(1, 91, 0)); }, 0}),
    [](const testing::TestParamInfo<StepInput>& info) { return std::string(info.param.name); });

TEST_F(FileEditTest, AKeyWithAModifierDoesNotStepAndTheKeyReleaseEndsTheKeyStep) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[1]);
    take();
    press(f, ui::Key_Right, ui::kModifierShift);
    press(f, '+', ui::kModifierCtrl);
    EXPECT_EQ(take(), std::vector<std::string>{});
    rig.app.services().modifiers = 0;
    // The key goes down without press(), which would send the release as well and end the key step
    // before it could be checked.
    f.onKeyDown(KeyEvent{false, false, ui::Key_Right, 1});
    EXPECT_TRUE(f.keyStep());
    f.onKeyUp(KeyEvent{false, false, ui::Key_Right, 0});
    EXPECT_FALSE(f.keyStep());
}

TEST_F(FileEditTest, AnArrowShowsPressedUntilTheButtonComesUp) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[0]);
    f.onMouseDown(Mouse(1, 95, 20));
    // 1 is the lower arrow, 2 the upper one and 0 means that none is pressed.
    EXPECT_EQ(f.arrow(), 1);
    f.onMouseUp(Mouse(1, 95, 20));
    EXPECT_EQ(f.arrow(), 0);
    f.onMouseDown(Mouse(1, 95, 2));
    EXPECT_EQ(f.arrow(), 2);
    f.onMouseUp(Mouse(1, 95, 2));
    EXPECT_EQ(f.arrow(), 0);
    EXPECT_EQ(menus.size(), 0u);
    // One pixel left of the arrows, which begin at 91, the same button opens the menu instead of
    // stepping.
    f.onMouseDown(Mouse(1, 90, 20));
    EXPECT_EQ(menus.size(), 1u) << "left of the arrows the menu opens";
    EXPECT_EQ(f.arrow(), 0);
}

TEST_F(FileEditTest, ADeletedFileClearsTheFieldOnTheNextStep) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[1]);
    take();
    // The field still holds the path of the removed file. The step does not move on to a neighbour
    // but empties the field and emits the empty path.
    fs::remove(files[1]);
    f.selectFile(MidiFileEdit::Next);
    EXPECT_EQ(f.filename(), "");
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(take(), std::vector<std::string>{""});
}

TEST_F(FileEditTest, AFileOfAnUnlistedExtensionStepsToTheFirstListedFile) {
    settings("Sound File", folder.path(), "syx");
    // The file exists but is not among the listed ones, so it has no position to step from, and
    // even Last leads to the first file. Each round makes a new field because the step leaves the
    // old one on files[0].
    for (const MidiFileEdit::SelectFile which :
         {MidiFileEdit::First, MidiFileEdit::Previous, MidiFileEdit::Next, MidiFileEdit::Last}) {
        MidiFileEdit& f = field();
        f.setFilename(folder / "notes.txt");
        f.selectFile(which);
        EXPECT_EQ(f.filename(), files[0]) << "step " << int(which);
    }
}

TEST_F(FileEditTest, WithoutExtensionsNoFileMatchesAndAStepClears) {
    // Nothing is stored for this title, so the extension list is empty, and an empty list matches
    // no file rather than every file.
    MidiFileEdit& f = field();
    EXPECT_TRUE(f.extensions().empty());
    f.setFilename(files[0]);
    take();
    f.selectFile(MidiFileEdit::First);
    EXPECT_EQ(take(), std::vector<std::string>{""});
    f.selectFile(MidiFileEdit::Next);
    EXPECT_EQ(take(), std::vector<std::string>{}) << "empty stays empty";
}

TEST_F(FileEditTest, WithoutAFileStepsAndTheMenuStartFromTheCurrentDirectory) {
    // The stored folder holds a matching file of its own. If the field looked there instead of in
    // the current directory, elsewhere.syx would turn up in the results.
    ScratchFolder stored;
    Touch(stored, "elsewhere.syx");
    settings("Sound File", stored.path(), "syx");
    const CurrentDirectory here(folder.path());
    // The current directory as the system names it, which may resolve links in the folder's.
    std::vector<std::string> inHere;
    for (const std::string& file : files)
        inHere.push_back((fs::current_path() / fs::path(file).filename()).string());
    MidiFileEdit& f = field();
    f.selectFile(MidiFileEdit::Next);
    EXPECT_EQ(f.filename(), inHere[0]);
    // The step above chose a file, and the menu would start from that file's folder, so the field
    // is emptied again.
    f.setFilename("");
    press(f, ui::Key_Down, ui::kModifierAlt);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], inHere);
}

TEST_F(FileEditTest, AltDownOpensTheCurrentFilesFolderAndWithShiftTheStoredFolder) {
    ScratchFolder stored;
    const std::string elsewhere = Touch(stored, "elsewhere.syx");
    Touch(stored, "skipped.mid");
    settings("Sound File", stored.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[2]);
    take();
    // The menu handler will choose this file. The field holds files[2] from the scratch folder
    // while the settings name another folder, so the listing shows which of the two was used.
    pick = files[0];
    press(f, ui::Key_Down, ui::kModifierAlt);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], files);
    EXPECT_EQ(take(), std::vector<std::string>{files[0]}) << "the chosen file is taken";
    // The second request must come at least 50 ms after the first menu closed, or it would be
    // ignored.
    clock += std::chrono::seconds(1);
    pick.clear();
    press(f, ui::Key_Down, ui::kModifierAlt | ui::kModifierShift);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1], std::vector<std::string>{elsewhere});
    EXPECT_EQ(take(), std::vector<std::string>{}) << "a menu closed without a choice";
    EXPECT_EQ(f.filename(), files[0]);
}

TEST_F(FileEditTest, AMenuRequestWithin50msOfTheLastRequestOrOfTheMenuClosingIsIgnored) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    using std::chrono::milliseconds;
    // Counted from this request, the menu closes at 200 ms. The requests at 249 and 298 ms are
    // ignored, the second one although 98 ms have passed since the closing, because an ignored
    // request starts the wait again. The one at 348 ms comes 50 ms after the last and opens the
    // menu.
    f.dropDown(false);
    ASSERT_EQ(menus.size(), 1u);
    // The menu stayed open 200 ms: the clock is at its closing now.
    clock += milliseconds(49);
    f.dropDown(false);
    EXPECT_EQ(menus.size(), 1u) << "49 ms after the menu closed";
    clock += milliseconds(49);
    f.dropDown(false);
    EXPECT_EQ(menus.size(), 1u) << "49 ms after the ignored request";
    clock += milliseconds(50);
    f.dropDown(true);
    EXPECT_EQ(menus.size(), 2u) << "50 ms after the last request";
}

TEST_F(FileEditTest, ControlCCopiesTheShortTitle) {
    MidiFileEdit& f = field();
    f.setFilename(folder / "Bright_Piano.SYX");
    // What is copied is the title as shown, not the path.
    press(f, 'C', ui::kModifierCtrl);
    EXPECT_EQ(rig.app.services().clipboard, "Bright Piano");
    EXPECT_EQ(f.filename(), folder / "Bright_Piano.SYX") << "copying chooses nothing";
}

TEST_F(FileEditTest, TheFolderAndExtensionsComeFromTheSettingsAndGoBack) {
    settings("Sound File", folder.path(), "syx;MID");
    MidiFileEdit& f = field();
    EXPECT_EQ(f.folder(), folder.path());
    EXPECT_EQ(f.extensions(), (qv::vector<std::string>{"syx", "MID"}));
    EXPECT_EQ(f.tip(), folder.path());
    // The stored values change while the field is alive. The field writes its own folder and list
    // when it is destroyed, so these values are replaced again.
    settings("Sound File", "changed meanwhile", "");
    rig.panel.destroy(&f);
    const std::string section = MidiFileEdit::settingsSection("Sound File");
    EXPECT_EQ(section, "MidiFileEdit_Sound File");
    EXPECT_EQ(app().readProfileString(section, "folder", "?"), folder.path());
    EXPECT_EQ(app().readProfileString(section, "ext", "?"), "syx;MID");

    MidiFileEdit& untitled = field("");
    untitled.setFolder("/new/place");
    EXPECT_EQ(untitled.tip(), "/new/place");
    rig.panel.destroy(&untitled);
    EXPECT_EQ(app().readProfileString("MidiFileEdit_", "folder", "?"), "/new/place");
    // The fallback is "?", so an empty result proves that an empty list was written and that the
    // entry is not merely absent.
    EXPECT_EQ(app().readProfileString("MidiFileEdit_", "ext", "?"), "");
    // Splitting the empty text has to give no extension at all, not a list with one empty
    // extension.
    EXPECT_TRUE(field("").extensions().empty()) << "an empty list reads back empty";
}

// The panel item names the kind of file its field offers; the user's own list in the settings
// goes first. An empty list (what a field of an item that named none wrote back) matches
// nothing, so it gives way to the item's.
TEST_F(FileEditTest, TheItemsExtensionsServeUnlessTheSettingsHoldSome) {
    struct Case {
        const char* what;
        // No value means that no settings are written for the case, which differs from storing an
        // empty list.
        std::optional<std::string> stored;
        qv::vector<std::string> extensions;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, {"kvsound"}},
        {"an empty list stored", "", {"kvsound"}},
        {"the user's list", "syx;MID", {"syx", "MID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A title of its own: a field writes its list back when it goes.
        const std::string title = std::string("Sound Files, ") + c.what;
        if (c.stored)
            settings(title, folder.path(), *c.stored);
        // The field is made here and not through field(), which sets just the title and leaves the
        // item's extensions empty.
        FileEditInfo info;
        info.title = title;
        info.extensions = {"kvsound"};
        MidiFileEdit& f = rig.panel.make<MidiFileEdit>(rig.window, info);
        EXPECT_EQ(f.extensions(), c.extensions);
    }
}

// A folder without a file to offer (only a sub-folder of other files here): the menu says so
// in an entry that cannot be chosen, and names the folder it looked in.
TEST_F(FileEditTest, AMenuWithoutFilesToOfferSaysSo) {
    ScratchFolder stored;
    fs::create_directories(stored / "files");
    Touch(stored, "files/readme.txt");
    settings("Sound Files", stored.path(), "kvsound");
    std::vector<std::string> entries;
    // Replaces the fixture's handler for this test, to record the entry texts and whether they can
    // be chosen. The menus list therefore stays empty and the clock does not move by itself.
    rig.app.platform().menuChoice = [&entries](ui::Menu& menu,
                                               std::optional<ui::Point>) -> ui::Command* {
        for (const auto& item : menu.items())
            entries.push_back(item->command()->text +
                              (item->command()->enabled ? "" : " (disabled)"));
        return nullptr;
    };
    MidiFileEdit& f = field("Sound Files");
    f.dropDown(true);
    // The title names the kind of file and is put into the sentence in lower case, so "Sound
    // Files" becomes "sound files".
    EXPECT_EQ(entries,
              std::vector<std::string>{"No sound files in " + stored.path() + " (disabled)"});
    EXPECT_EQ(take(), std::vector<std::string>{});

    // An untitled field speaks of files.
    entries.clear();
    clock += std::chrono::seconds(1);
    settings("", stored.path(), "kvsound");
    MidiFileEdit& untitled = field("");
    untitled.dropDown(true);
    EXPECT_EQ(entries, std::vector<std::string>{"No files in " + stored.path() + " (disabled)"});
}

// The installed search dialog, replaced for one test: it records the request and may act.
class SearchHook {
public:
    // The request is recorded before act runs, so it is kept even when act destroys the field that
    // sent it. The handler captures this, so the hook must stay where it was made, which is why
    // copying is deleted.
    explicit SearchHook(std::function<void(const FileSearchRequest&)> act) {
        ParamSearchHandlers handlers;
        handlers.file = [this, act](const FileSearchRequest& request, WindowId__* parent) {
            requests.push_back(request);
            parents.push_back(parent);
            act(request);
        };
        // Setting the handlers returns the ones installed before. The destructor puts them back,
        // so the replacement ends with the hook.
        m_previous = SetParamSearchHandlers(std::move(handlers));
    }
    ~SearchHook() { SetParamSearchHandlers(std::move(m_previous)); }
    SearchHook(const SearchHook&) = delete;
    SearchHook& operator=(const SearchHook&) = delete;

    std::vector<FileSearchRequest> requests;
    std::vector<WindowId__*> parents;

private:
    ParamSearchHandlers m_previous;
};

TEST_F(FileEditTest, ReturnEnterAndTheRightButtonBrowseAndTheChoiceIsTaken) {
    settings("Sound File", folder.path(), "syx");
    MidiFileEdit& f = field();
    f.setFilename(files[1]);
    take();
    // Answers files[2] when the field holds files[1], and files[1] otherwise. Three searches in a
    // row therefore give 2, 1, 2, which shows that each request carries the file chosen by the one
    // before.
    const SearchHook hook([this](const FileSearchRequest& request) {
        request.setFilename(files[request.fileName == files[1] ? 2 : 1]);
    });
    // Kept in a variable because the handled flag is read after the call.
    KeyEvent enter{false, false, ui::Key_Return, 1};
    f.onKeyDown(enter);
    EXPECT_TRUE(enter.handled);
    f.onKeyDown(KeyEvent{false, false, ui::Key_Enter, 1});
    // The right button opens the search when it is released. The release of the left button after
    // it opens nothing, so the count stays at three.
    f.onMouseUp(Mouse(2));
    f.onMouseUp(Mouse(1));
    ASSERT_EQ(hook.requests.size(), 3u);
    const FileSearchRequest& request = hook.requests[0];
    EXPECT_EQ(request.title, "Sound File");
    EXPECT_EQ(request.folder, folder.path());
    EXPECT_EQ(request.extensions, qv::vector<std::string>{"syx"});
    EXPECT_EQ(request.fileName, files[1]);
    EXPECT_EQ(hook.parents[0], rig.window.windowId());
    EXPECT_EQ(take(), (std::vector<std::string>{files[2], files[1], files[2]}));
}

TEST_F(FileEditTest, ASearchClosedAfterItsFieldDiedSetsNothing) {
    MidiFileEdit& f = field();
    // The field is destroyed while its browse() is still running. The setFilename of the request
    // then has to notice that the field is gone and do nothing, and browse() must not touch the
    // field once the handler returns.
    const SearchHook hook([this, &f](const FileSearchRequest& request) {
        rig.panel.destroy(&f);
        request.setFilename(files[0]);
    });
    f.browse();
    EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(FileEditTest, AFieldDestroyedWhileItsTitleIsPaintedEmitsNothing) {
    MidiFileEdit& f = field();
    // The posted call has to run inside setFilename, while the new title is painted and before the
    // change is emitted. The field is gone by then, so setFilename must stop without emitting.
    app().post([this, &f] { rig.panel.destroy(&f); });
    f.setFilename(files[0]);
    EXPECT_EQ(take(), std::vector<std::string>{});
}

TEST_F(FileEditTest, TheTitleIsDrawnBetweenTheInsetAndTheArrowsInTheStateColour) {
    MidiFileEdit& f = field();
    f.setFilename(folder / "organ.syx");
    // Draws the field anew on each call, so a change of state shows in the next result. Without a
    // text call it returns an empty PaintCall, which fails the checks on its text.
    const auto title = [&f] {
        RecordingPainter recorder;
        f.draw(recorder.painter(), f.localRect());
        for (const PaintCall& call : recorder.calls())
            if (call.op == "text" || call.op == "textClip")
                return call;
        return PaintCall{};
    };
    const PaintCall active = title();
    EXPECT_EQ(active.text, "organ");
    // The test has to stop here if the call carries too few values, since the next line reads the
    // first of them.
    ASSERT_GE(active.values.size(), 4u);
    EXPECT_EQ(active.values[0], 4) << "the 7-metric inset at a UI unit of 1";
    EXPECT_EQ(active.run.color, f.colorSettings().controlTextColor());
    // The panel is grayed and not the field itself, so the colour also shows that the field
    // follows its panel.
    rig.panel.setGrayed(true);
    EXPECT_EQ(title().run.color, f.colorSettings().inactiveColor());
}

} // namespace
} // namespace kvtest
