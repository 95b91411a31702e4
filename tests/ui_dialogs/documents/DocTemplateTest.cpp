/*
 * Checks how document kinds turn into file filters and are found by extension, and how a window
 * keeps its recent files. The filter tests use a bare DocTemplateOwner with three kinds. The
 * recent files tests use a real test window and read the list back from the stored profile string
 * through recentFiles(), so they see what was saved and not just what the window holds. Most of
 * their paths name no file on disk, since only choosing an entry needs one.
 */
#include "ui_dialogs/documents/DocTemplate.h"

#include "DocumentFixture.h"
#include "core/files/Files.h"
#include "support/QueuePump.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

class DocTemplateTest : public testing::Test {
protected:
    DocTemplateTest() {
        owner.m_templates.emplace_back(0, "Live Set Files", std::vector<std::string>{"lsetkv"});
        // "syx" belongs to this kind and to the next one, which lets the tests see how a shared
        // extension is treated.
        owner.m_templates.emplace_back(1, "Sound Library Files",
                                       std::vector<std::string>{"slibkv", "syx"}, "Sound Library",
                                       "PerfLibrary.png");
        owner.m_templates.emplace_back(2, "Dumps", std::vector<std::string>{"syx"});
    }
    DocTemplateOwner owner;
};

TEST_F(DocTemplateTest, FiltersListTheKindsExtensions) {
    EXPECT_EQ(owner.m_templates[1].buildFilter(), "Sound Library Files (*.slibkv;*.syx)");
    EXPECT_EQ(owner.buildSingleFilters(),
              (std::vector<std::string>{"Live Set Files (*.lsetkv)",
                                        "Sound Library Files (*.slibkv;*.syx)", "Dumps (*.syx)"}));
    // The kinds' extensions are simply joined, so the shared "syx" appears twice here, while the
    // set from allExtenstions() holds it once.
    EXPECT_EQ(owner.buildMultiFilter("All"), "All (*.lsetkv;*.slibkv;*.syx;*.syx)");
    // The kinds come in the order asked for, 1 before 0, and 7 is skipped because no kind has it.
    EXPECT_EQ(owner.buildMultiFilter("Two", {1, 0, 7}), "Two (*.slibkv;*.syx;*.lsetkv)");
    EXPECT_EQ(owner.allExtenstions(), (std::set<std::string>{"lsetkv", "slibkv", "syx"}));
}

TEST_F(DocTemplateTest, AKindIsFoundByExtensionIgnoringCase) {
    ASSERT_NE(owner.getDocTemplate("/a/b.SLIBKV"), nullptr);
    EXPECT_EQ(owner.getDocTemplate("/a/b.SLIBKV")->id, 1);
    // Kinds 1 and 2 both list "syx"; the one added first wins.
    EXPECT_EQ(owner.getDocTemplate("/a/b.syx")->id, 1);
    EXPECT_EQ(owner.getDocTemplate("/a/b"), nullptr);
    EXPECT_EQ(owner.getDocTemplate(""), nullptr);
    EXPECT_EQ(owner.getDocTemplate("/a/b.txt"), nullptr);
}

TEST_F(DocTemplateTest, ASingleKindMakesTheOnlyFilter) {
    DocTemplateOwner editor;
    editor.m_filters = {"old (*.x)"};
    editor.setSingleDocTemplate(5, "Sound Files", {"sndkv"}, "Sound");
    // The earlier filter is replaced, not added to.
    EXPECT_EQ(editor.m_filters, std::vector<std::string>{"Sound Files (*.sndkv)"});
    EXPECT_EQ(editor.m_templates.back().docName, "Sound");
}

class RecentFilesTest : public DocumentFixture {
protected:
    // The base fixture is complete by now, so newWindow() can use its application and gate. The
    // fixture's destructor dismisses the window, so nothing is deleted here.
    RecentFilesTest() : window(newWindow()) {}
    std::string file(const std::string& name) {
        const std::string path = folder / name;
        WriteDocFile(path, name);
        return path;
    }
    TestDocWindow* window;
};

TEST_F(RecentFilesTest, AddingMovesAPathToTheTopOnce) {
    const std::string a = folder / "a.tdoc";
    const std::string b = folder / "b.tdoc";
    window->addToMru(a);
    window->addToMru(b);
    // Adding a again moves it above b instead of listing it twice.
    window->addToMru(a);
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{a, b}));
    // No kind of the window has the extension "txt", so the path is not listed.
    window->addToMru(folder / "c.txt");
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{a, b}));
}

TEST_F(RecentFilesTest, TheListKeepsSixteen) {
    // Seventeen paths, f0 to f16, are one too many: the oldest, f0, drops off and f1 becomes the
    // last.
    for (int i = 0; i < 17; ++i)
        window->addToMru(folder / ("f" + std::to_string(i) + ".tdoc"));
    const std::vector<std::string> list = recentFiles();
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list.front(), folder / "f16.tdoc");
    EXPECT_EQ(list.back(), folder / "f1.tdoc");
}

// Makes the folder current for its lifetime.
class CurrentFolder {
public:
    // The old folder is read in the initializer, before the body changes it. The current folder
    // belongs to the whole process, so leaving it changed would affect later tests.
    explicit CurrentFolder(const std::string& folder) : m_before(GetCurrentPath()) {
        SetCurrentPath(folder);
    }
    ~CurrentFolder() { SetCurrentPath(m_before); }

private:
    std::string m_before;
};

TEST_F(RecentFilesTest, RelativeBackslashedPathsAreStoredAbsoluteWithSlashes) {
    CurrentFolder current(folder.path());
    window->addToMru("sub\\x.tdoc");
    EXPECT_EQ(recentFiles(), std::vector<std::string>{folder / "sub/x.tdoc"});
    // Removal has to convert the path as adding does, or the stored absolute form would not match.
    // The next pair mixes a relative and an absolute path to check the same.
    window->removeFromMru("sub\\x.tdoc");
    EXPECT_TRUE(recentFiles().empty());
    window->addToMru("sub/x.tdoc");
    window->removeFromMru(folder / "sub/x.tdoc");
    EXPECT_TRUE(recentFiles().empty());
}

TEST_F(RecentFilesTest, APathHoldingTheListSeparatorIsKept) {
    const std::string a = folder / "a.tdoc";
    // The stored list is separated by ";", so unless this name is escaped it would come back as
    // two entries.
    const std::string odd = folder / "x;y.tdoc";
    window->addToMru(a);
    window->addToMru(odd);
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{odd, a}));
    EXPECT_EQ(window->mruFileAt(0), odd);
    EXPECT_EQ(window->mruFileAt(1), a);
    window->removeFromMru(odd);
    EXPECT_EQ(recentFiles(), std::vector<std::string>{a});
}

TEST_F(RecentFilesTest, TheEntryAtAnIndexFollowsTheStoredList) {
    const std::string a = folder / "a.tdoc";
    window->addToMru(a);
    EXPECT_EQ(window->mruFileAt(0), a);
    window->removeFromMru(a);
    // An index past the end gives an empty string, both just after a removal and far out of range.
    EXPECT_EQ(window->mruFileAt(0), "");
    EXPECT_EQ(window->mruFileAt(99), "");
}

TEST_F(RecentFilesTest, AChosenEntryThatExistsIsRouted) {
    const std::string path = file("bank.tdoc");
    window->addToMru(path);
    window->onMruChosen(*window, path);
    // Choosing an entry only starts the load, so the path can be checked only after the queue has
    // been pumped.
    ASSERT_TRUE(loaded(window));
    EXPECT_EQ(window->filePath(), path);
    EXPECT_TRUE(questions.empty());
}

TEST_F(RecentFilesTest, AChosenEntryThatIsGoneIsOfferedForRemoval) {
    const std::string path = file("bank.tdoc");
    window->addToMru(path);
    DeleteFile(path);

    // Declining keeps the entry, accepting on the second try removes it. The window keeps its name
    // "Test" because neither choice loads anything.
    okAnswer = false;
    window->onMruChosen(*window, path);
    EXPECT_EQ(questions, std::vector<std::string>{"File not found!\n\nbank.tdoc\n\nDo you want to "
                                                  "remove it from the Recent Files list?"});
    EXPECT_EQ(recentFiles(), std::vector<std::string>{path});
    okAnswer = true;
    window->onMruChosen(*window, path);
    EXPECT_TRUE(recentFiles().empty());
    EXPECT_EQ(window->filePath(), "Test");
}

} // namespace
} // namespace kvtest
