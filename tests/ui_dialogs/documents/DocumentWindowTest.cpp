/*
 * Drives document windows through new, edit, undo, save, export, close, open and drop, and
 * compares the window's state with what ends up on disk. A test sets the answers first
 * (saveAnswer, savePath, openPath), then calls the window, then reads what the fixture recorded in
 * questions, savePrompts, errors and docErrors. Files are written and read back through
 * WriteDocFile and ReadDocFile, so their content is checked apart from the window. Where a test
 * expects a file to be loaded, it waits on loaded() before it looks at the text. The parameterized
 * suites run one scenario over a table of answers or file names.
 */
#include "DocumentFixture.h"

#include "support/QueuePump.h"
#include "support/ReadOnlyFolder.h"

#include "core/files/Files.h"
#include "core/files/WriteProbe.h"

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kvtest {
namespace {

using DocumentWindowTest = DocumentFixture;

TEST_F(DocumentWindowTest, ANewDocumentHasTheKindsNameAndNothingToUndo) {
    TestDocWindow* window = newWindow();
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_EQ(window->windowTitle(), "Test");
    EXPECT_EQ(window->doc()->text, "new 0");
    EXPECT_FALSE(window->isDocumentModified());
    EXPECT_FALSE(window->canUndo());
    EXPECT_TRUE(recentFiles().empty());

    // The same window changes its kind in place: newDocument(1) writes "new 1", and this kind
    // starts as "Untitled" where kind 0 starts as "Test".
    window->newView(1);
    EXPECT_EQ(window->filePath(), "Untitled");
    EXPECT_EQ(window->docTemplateId(), 1);
    EXPECT_EQ(window->doc()->text, "new 1");
}

TEST_F(DocumentWindowTest, AnEditMarksTheWindowAndCanBeUndoneAndRedone) {
    TestDocWindow* window = newWindow();
    window->edit("one");
    // Read from the test platform's backend, so the mark must have reached the platform's window
    // and not just the document window's own state.
    EXPECT_TRUE(testApp.platform().backend(*window).documentEdited);
    ASSERT_TRUE(window->canUndo());

    // One edit is one step: a single undo is back at the starting text and uses up the history.
    window->undo();
    EXPECT_EQ(window->doc()->text, "new 0");
    EXPECT_FALSE(window->canUndo());
    ASSERT_TRUE(window->canRedo());
    window->redo();
    EXPECT_EQ(window->doc()->text, "one");
    EXPECT_TRUE(window->isDocumentModified());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DocumentWindowTest, AFailedUndoKeepsTheDocumentAndSaysSo) {
    TestDocWindow* window = newWindow();
    window->edit("one");
    // An undo restores the text by loading a snapshot. With the counter at 1 the next load returns
    // false before it reads anything, and the one after it would work again.
    window->doc()->failLoads = 1;

    window->undo();
    EXPECT_EQ(window->doc()->text, "one");
    // The failed step stays on the undo side and does not move over to redo, so the user can try
    // it again.
    EXPECT_TRUE(window->canUndo());
    EXPECT_FALSE(window->canRedo());
    EXPECT_EQ(errors, std::vector<std::string>{"The last change could not be undone."});
}

TEST_F(DocumentWindowTest, SavingANewDocumentAsksForAPathAndTakesIt) {
    TestDocWindow* window = newWindow();
    window->edit("one");
    // The answer to the save prompt must be set before save(): a new document has a name but no
    // path, so save() has to ask.
    savePath = folder / "saved.tdoc";

    EXPECT_TRUE(window->save());
    // A recorded prompt is the filter, the title and the suggested name, joined by bars.
    EXPECT_EQ(savePrompts, std::vector<std::string>{"Test Files (*.tdoc)|Save File|Test"});
    EXPECT_EQ(ReadDocFile(savePath), "one");
    EXPECT_EQ(window->filePath(), savePath);
    EXPECT_EQ(window->windowTitle(), "saved.tdoc");
    EXPECT_FALSE(window->isDocumentModified());
    // A save to the document's own path ends the undo history; saveCustom, tested further down,
    // leaves it alone.
    EXPECT_FALSE(window->canUndo());
    EXPECT_EQ(recentFiles(), std::vector<std::string>{savePath});
}

TEST_F(DocumentWindowTest, ACancelledSaveAsChangesNothing) {
    TestDocWindow* window = newWindow();
    window->edit("one");
    // No savePath is set, so the prompt gives no path back, which counts as a cancel.
    EXPECT_FALSE(window->saveAs());
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_TRUE(window->isDocumentModified());
}

TEST_F(DocumentWindowTest, AFailedStoreLeavesTheFileAndTheWindowAsTheyWere) {
    const std::string path = folder / "kept.tdoc";
    TestDocWindow* window = newWindow();
    window->edit("first");
    // This save gives the window its path, so the later save() goes straight to the file without a
    // prompt.
    ASSERT_TRUE(window->saveDocument(path));
    window->edit("second");
    // storeDocument now returns false before it writes to the archive. The file must still hold
    // "first" afterwards, so a failed store may not leave it emptied.
    window->doc()->failStores = true;

    EXPECT_FALSE(window->save());
    EXPECT_EQ(ReadDocFile(path), "first");
    EXPECT_TRUE(window->isDocumentModified());
    EXPECT_EQ(window->filePath(), path);
    // A store that fails is reported through docErrors. A path refused as unwritable goes to
    // errors instead, as the next two tests show.
    ASSERT_EQ(docErrors.size(), 1u);
    EXPECT_EQ(docErrors[0], "Error saving file\n\nkept.tdoc");
}

// The refusal names the file readable, here one named in Latin-1 by another program.
TEST_F(DocumentWindowTest, AnUnwritablePathSaysSoAndGoesToSaveAs) {
    // A path below a plain file can never be written, whoever runs the test.
    const std::string plain = folder / "plain.tdoc";
    WriteDocFile(plain, "plain");
    TestDocWindow* window = newWindow();
    window->edit("one");
    savePath = folder / "elsewhere.tdoc";

    // True although the given path is refused: the result is that of the Save As that follows,
    // which writes to savePath. The \xFC escape ends at the "g" because that is no hex digit; a
    // letter from a to f in its place would be taken into the escape.
    EXPECT_TRUE(window->saveDocument(plain + "/Fl\xFCgel.tdoc"));
    EXPECT_EQ(errors,
              std::vector<std::string>{"Cannot save file\n\nFl\u00FCgel.tdoc\n\nNot a directory"});
    EXPECT_EQ(window->filePath(), savePath);
    EXPECT_EQ(ReadDocFile(savePath), "one");
    EXPECT_EQ(ReadDocFile(plain), "plain");
}

TEST_F(DocumentWindowTest, AFolderThatTakesNoNewFileSendsTheSaveToSaveAs) {
    // The save replaces the file through a new file beside it, so the file's own write bit is
    // not enough.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0); // the ordinary user gets through
    const std::string locked = folder / "locked";
    const std::string open = folder / "open";
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    // mkdir's mode is cut by the umask (0777 under 022 becomes 0755), so chmod sets the full mode.
    // Without it the ordinary user could not create elsewhere.tdoc here.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string path = locked + "/bank.tdoc";
    TestDocWindow* window = newWindow();
    window->edit("first");
    ASSERT_TRUE(window->saveDocument(path));
    window->edit("second");
    savePath = open + "/elsewhere.tdoc";

    // Both guards come after the first save, which still had to create bank.tdoc in this folder.
    // They hold to the end of the test and are destroyed in reverse order, the user before the
    // folder.
    ReadOnlyFolder readOnly(locked);
    OrdinaryUser user;
    // Mode bits do not stop a privileged user, so the folder is tried out with both guards in
    // force. If it still takes files there is no refusal to test.
    if (TakesNewFiles(locked))
        GTEST_SKIP() << "this user creates files in a folder of mode 0555";
    EXPECT_TRUE(window->save());
    EXPECT_EQ(errors,
              std::vector<std::string>{"Cannot save file\n\nbank.tdoc\n\nPermission denied"});
    // The refusal concerns the path and is not reported as a failed store.
    EXPECT_TRUE(docErrors.empty());
    EXPECT_EQ(window->filePath(), savePath);
    EXPECT_FALSE(window->isDocumentModified());
    EXPECT_EQ(ReadDocFile(savePath), "second");
    EXPECT_EQ(ReadDocFile(path), "first");
}

TEST_F(DocumentWindowTest, TheWriteProbeGivesTheSystemsReasonAndLeavesAnExistingFileWhole) {
    const std::string path = folder / "kept.tdoc";
    WriteDocFile(path, "precious");
    const std::string plain = folder / "plain.tdoc";
    WriteDocFile(plain, "plain");
    // The first two rows expect no reason: an existing file, and a new name in a folder that takes
    // files. The others expect the system's own error text.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path, ""},
        {folder / "new.tdoc", ""},
        {folder / "missing/new.tdoc", "No such file or directory"},
        {folder.path(), "Is a directory"},
        {plain + "/new.tdoc", "Not a directory"}, // whoever runs the test
    };
    for (const auto& c : cases)
        EXPECT_EQ(CannotWriteFileAt(c.path), c.reason) << c.path;
    // The first row probed this very file; a probe that opened it with truncation would have
    // emptied it.
    EXPECT_EQ(ReadDocFile(path), "precious");
}

TEST_F(DocumentWindowTest, SaveCustomWritesElsewhereWithoutTakingThePath) {
    TestDocWindow* window = newWindow();
    window->edit("one");
    savePath = folder / "copy.tdx";

    // The second template supplies the filter with *.tdx, and the second argument becomes the
    // prompt's title.
    EXPECT_TRUE(window->saveCustom(window->m_templates[1], "Export"));
    EXPECT_EQ(savePrompts, std::vector<std::string>{"Other Files (*.tdx)|Export|Test"});
    EXPECT_EQ(ReadDocFile(savePath), "one");
    // An export is a copy: the window keeps its name, its changed mark and its undo steps, and the
    // copy does not enter the recent files. After save() all four are different.
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_TRUE(window->isDocumentModified());
    EXPECT_TRUE(window->canUndo());
    EXPECT_TRUE(recentFiles().empty());
}

// Save As onto the file that another window shows would leave two windows on one file, the
// other one with what the file held before: it is refused with the reason, naming the file
// readable whatever its name's bytes, and nothing is written. Onto the window's own file it is
// an ordinary save. The file's name and the name the refusal shows.
struct RefusedNameCase {
    std::string name;
    std::string shown;
};

// The test framework prints the parameter through this operator; without it a failure would show
// the struct's raw bytes. PrintToString quotes the name and escapes a byte such as \xFC.
std::ostream& operator<<(std::ostream& out, const RefusedNameCase& c) {
    return out << testing::PrintToString(c.name);
}

class DocumentSaveAsRefusalTest : public DocumentFixture,
                                  public testing::WithParamInterface<RefusedNameCase> {};

TEST_P(DocumentSaveAsRefusalTest, SaveAsOntoAFileAnotherWindowShowsIsRefusedAndSaysSo) {
    const std::string path = folder / GetParam().name;
    TestDocWindow* first = newWindow();
    first->edit("first");
    ASSERT_TRUE(first->saveDocument(path));
    TestDocWindow* second = newWindow();
    second->edit("second");
    // The second window's prompt now answers with the file the first window has just taken.
    savePath = path;

    EXPECT_FALSE(second->saveAs());
    EXPECT_EQ(errors, std::vector<std::string>{"\"" + GetParam().shown +
                                               "\" is open in another window.\n\n"
                                               "Close that window first to save over it."});
    EXPECT_EQ(ReadDocFile(path), "first");
    EXPECT_EQ(second->filePath(), "Test");
    EXPECT_TRUE(second->isDocumentModified());
    // The path still leads to the first window; the refused Save As has not moved it to the
    // second.
    EXPECT_EQ(DocumentWindow::findWindow(path), first);

    // The record is emptied so that the check below sees new errors alone. savePath is unchanged,
    // so the first window now picks its own file.
    errors.clear();
    first->edit("again");
    EXPECT_TRUE(first->saveAs());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ReadDocFile(path), "again");
}

// A name written in Latin-1 by another program (as an old archive unpacks it) is shown in its
// readable form.
INSTANTIATE_TEST_SUITE_P(Names, DocumentSaveAsRefusalTest,
                         testing::Values(RefusedNameCase{"bank.tdoc", "bank.tdoc"},
                                         RefusedNameCase{"Fl\xFCgel.tdoc", "Fl\u00FCgel.tdoc"}));

// The save question when a modified window closes: the answer, the save prompt's answer, and
// whether the window closes and the file is written.
struct CloseCase {
    // In the cases below 2 cancels, 8 closes without saving and 4 saves.
    int answer;
    // False leaves the save prompt without a path, as when the user cancels it.
    bool promptGivesPath;
    bool closes;
    bool written;
};

class DocumentCloseTest : public DocumentFixture, public testing::WithParamInterface<CloseCase> {};

TEST_P(DocumentCloseTest, TheSaveQuestionDecides) {
    const CloseCase c = GetParam();
    TestDocWindow* window = newWindow();
    window->edit("one");
    saveAnswer = c.answer;
    if (c.promptGivesPath)
        savePath = folder / "closing.tdoc";

    window->closeWindow();
    EXPECT_EQ(questions, std::vector<std::string>{"save Test"});
    // The window is read before gone() is asked about it, and not afterwards.
    EXPECT_EQ(window->isDismissed(), c.closes);
    if (c.closes)
        EXPECT_TRUE(gone(window));
    EXPECT_EQ(FileExists(folder / "closing.tdoc"), c.written);
}

// Answers 2 and 8 have a path ready as well, so a save that should not happen would show up as a
// file. In the last case the user chooses to save but cancels the prompt, and that keeps the
// window open.
INSTANTIATE_TEST_SUITE_P(Answers, DocumentCloseTest,
                         testing::Values(CloseCase{2, true, false, false},
                                         CloseCase{8, true, true, false},
                                         CloseCase{4, true, true, true},
                                         CloseCase{4, false, false, false}));

// Showing a file in a window whose document has changes: the save question's answer, the save
// prompt's answer, and whether the file is shown and the changes are written.
struct ShowFileCase {
    int answer;
    bool promptGivesPath;
    bool shown;
    bool written;
};

class DocumentShowFileTest : public DocumentFixture,
                             public testing::WithParamInterface<ShowFileCase> {};

TEST_P(DocumentShowFileTest, TheSaveQuestionComesBeforeTheDocumentIsReplaced) {
    const ShowFileCase c = GetParam();
    const std::string path = folder / "bank.tdoc";
    WriteDocFile(path, "piano");
    TestDocWindow* window = newWindow();
    window->edit("typed");
    saveAnswer = c.answer;
    if (c.promptGivesPath)
        savePath = folder / "typed.tdoc";

    EXPECT_EQ(window->showFile(path), c.shown);
    EXPECT_EQ(questions, std::vector<std::string>{"save Test"});
    // Waited for in the refused cases too, so that the text is compared once no load can still
    // change it.
    ASSERT_TRUE(loaded(window));
    EXPECT_EQ(FileExists(folder / "typed.tdoc"), c.written);
    // The file must hold "typed" and not "piano": the changes are stored before the new document
    // takes their place.
    if (c.written)
        EXPECT_EQ(ReadDocFile(folder / "typed.tdoc"), "typed");
    if (c.shown) {
        EXPECT_EQ(window->doc()->text, "piano");
        EXPECT_EQ(window->filePath(), path);
        return;
    }
    // Reached when the file was not shown: the text, the name, the changed mark and the undo
    // history are all as before the call.
    EXPECT_EQ(window->doc()->text, "typed");
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_TRUE(window->isDocumentModified());
    EXPECT_TRUE(window->canUndo());
}

INSTANTIATE_TEST_SUITE_P(Answers, DocumentShowFileTest,
                         testing::Values(ShowFileCase{2, true, false, false},
                                         ShowFileCase{8, true, true, false},
                                         ShowFileCase{4, true, true, true},
                                         ShowFileCase{4, false, false, false}));

TEST_F(DocumentWindowTest, AnUnmodifiedWindowClosesWithoutAQuestion) {
    TestDocWindow* window = newWindow();
    window->closeWindow();
    EXPECT_TRUE(gone(window));
    EXPECT_TRUE(questions.empty());
}

TEST_F(DocumentWindowTest, AnUnsupportedFileSaysSoAndLeavesTheRecentFiles) {
    const std::string path = folder / "notes.txt";
    // The file exists, so the refusal comes from its extension and not from a missing file.
    WriteDocFile(path, "text");
    // The path is put into the recent files first; otherwise the empty list at the end would prove
    // nothing.
    testApp.app().writeProfileStrings("", "MRU", {path});
    TestDocWindow* window = newWindow();

    window->openDocument(path);
    EXPECT_FALSE(window->isLoading());
    EXPECT_EQ(errors, std::vector<std::string>{"Unsupported file type\n\nnotes.txt"});
    EXPECT_TRUE(recentFiles().empty());
}

TEST_F(DocumentWindowTest, OpenRoutesTheChosenFileAndIgnoresACancel) {
    TestDocWindow* window = newWindow();
    // With no openPath set the chooser gives no path, and no load may start.
    window->open();
    EXPECT_FALSE(window->isLoading());

    openPath = folder / "bank.tdoc";
    WriteDocFile(openPath, "piano");
    window->open();
    ASSERT_TRUE(loaded(window));
    EXPECT_EQ(window->doc()->text, "piano");
}

TEST_F(DocumentWindowTest, StartUpWithoutRecentFilesShowsANewDocumentOfTheKind) {
    // Built directly and not through newWindow(), so that showLastFileOrView itself has to make
    // the window visible. Its argument is the kind to fall back on.
    auto* window = new TestDocWindow(&gate);
    window->showLastFileOrView(1);
    EXPECT_TRUE(window->isWindowVisible());
    EXPECT_EQ(window->docTemplateId(), 1);
    EXPECT_EQ(window->filePath(), "Untitled");
}

TEST_F(DocumentWindowTest, StartUpWithARecentFileOfNoKindShowsANewDocument) {
    // A .txt file belongs to neither kind, so start-up falls back to a new document of kind 0 and
    // starts no load.
    testApp.app().writeProfileStrings("", "MRU", {folder / "notes.txt"});
    auto* window = new TestDocWindow(&gate);
    window->showLastFileOrView(0);
    EXPECT_TRUE(window->isWindowVisible());
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_FALSE(window->isLoading());
}

// Nothing creates these files, so the answer rests on the extension alone: .tdoc and .tdx belong
// to the two kinds, .txt to neither.
TEST_F(DocumentWindowTest, DroppingTakesTheExtensionsOfAllKinds) {
    TestDocWindow* window = newWindow();
    EXPECT_TRUE(window->dragAcceptsFiles({"/x/a.tdoc"}));
    EXPECT_TRUE(window->dragAcceptsFiles({"/x/a.tdx"}));
    EXPECT_FALSE(window->dragAcceptsFiles({"/x/a.txt"}));
}

} // namespace
} // namespace kvtest
