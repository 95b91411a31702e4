/*
 * Checks path text, chooser filters, whole-file reading, temporary files and folder operations.
 * The first groups are tables of text with expected results; the later ones build a small tree in
 * a scratch folder, call the function and look at what is on disk afterwards. Ordinary failures
 * are expected as values, such as empty text, false, zero or no result, and only the low-level
 * listing function is expected to throw. Tests that change the temporary-folder hook or the
 * current folder put them back, because the whole process shares them.
 */
#include "core/files/Files.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Paths = qv::vector<std::string>;

// Folder listings come in no fixed order, so they are sorted before being compared. The list is
// taken by value and the caller's stays as it was.
Paths Sorted(Paths paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A path and the parts expected from it. The last dot of the name divides title from extension, so
// "archive.tar.gz" gives "archive.tar" and "gz".
struct NameCase {
    std::string path;
    std::string extension;
    std::string title;
    std::string name;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.path;
}

class PathNames : public testing::TestWithParam<NameCase> {};

TEST_P(PathNames, FollowTheVersionThreeRules) {
    EXPECT_EQ(GetFileExtension(GetParam().path), GetParam().extension);
    EXPECT_EQ(GetFileTitle(GetParam().path), GetParam().title);
    EXPECT_EQ(GetFileName(GetParam().path), GetParam().name);
    EXPECT_EQ(GetCompactPath(GetParam().path), GetParam().name);
}

// The edge rows are a name that starts with its only dot, which has an empty title; a name that
// ends in a dot, which has an empty extension; and an empty path.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathNames,
    testing::Values(NameCase{"archive.tar.gz", "gz", "archive.tar", "archive.tar.gz"},
                    NameCase{"/a/b/.bashrc", "bashrc", "", ".bashrc"},
                    NameCase{"dir/name.", "", "name", "name."},
                    NameCase{"dir/plain", "", "plain", "plain"}, NameCase{"", "", "", ""}));

TEST(PathText, NiceTitleAndValidNames) {
    EXPECT_EQ(GetNiceFileTitle("/x/My_Bank_1.syx"), "My Bank 1");
    // The colon becomes a space and the double quote a single one, while the star and question
    // mark vanish. Trailing spaces are cut, but the leading one stays.
    EXPECT_EQ(ValidFilename(" a:b\"c*?  "), " a b'c");
    // Slashes, angle brackets, the bar and control characters are dropped with nothing in their
    // place.
    EXPECT_EQ(ValidFilename("a\\b/c<d>e|f\t\r\n"), "abcdef");
    std::string path = "C:\\x\\y";
    FixPath(path);
    EXPECT_EQ(path, "C:/x/y");
}

TEST(PathText, ExtensionsMatchIgnoringCase) {
    EXPECT_TRUE(MatchesExtensions("song.MID", {"syx", "mid"}));
    EXPECT_FALSE(MatchesExtensions("song.mid", {}));
    // The whole extension must be equal; "mid" being the start of "midi" is not enough. An empty
    // list, as in the line above, matches nothing.
    EXPECT_FALSE(MatchesExtensions("song.midi", {"mid"}));
}

TEST(PathText, ParentsAndRoots) {
    // A bare name has no parent and gives empty text, not "." or the current folder.
    EXPECT_EQ(GetParentPathRel("name.txt"), "");
    EXPECT_EQ(GetParentPathRel("a/b/name.txt"), "a/b");
    EXPECT_EQ(GetParentPath("/a/b/name.txt"), "/a/b");
    EXPECT_EQ(GetRootPath("relative/x"), "/");
    // The current folder is only put in front: the ".." stays in the text and is not resolved.
    EXPECT_EQ(GetAbsolutePath("x/../y"), GetCurrentPath() + "/x/../y");
}

TEST(FileFilter, BuildsTitleAndPatterns) {
    EXPECT_EQ(BuildFilter("Text Files", {"txt"}), "Text Files (*.txt)");
    EXPECT_EQ(BuildFilter("Two", {"a", "b"}), "Two (*.a;*.b)");
    // Without extensions the parentheses remain, but empty.
    EXPECT_EQ(BuildFilter("None", {}), "None ()");
}

// A filter text and the items expected from it. With keep set the items stay patterns such as
// "*.a"; without it they are cut to "a".
struct FilterCase {
    std::string filter;
    bool keep;
    Paths items;
};

std::ostream& operator<<(std::ostream& out, const FilterCase& c) {
    return out << c.filter << (c.keep ? " keeping patterns" : "");
}

class ParseFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(ParseFilterCases, ReadsTheLastListThatEndsALine) {
    EXPECT_EQ(ParseFilter(GetParam().filter, GetParam().keep), GetParam().items);
}

// Empty items between or after semicolons are kept, so "*.a;;*.b" gives three. A comma does not
// separate, and text after the list spoils it. In the last row the second line never closes its
// parenthesis, so the list of the first line counts.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFilterCases,
                         testing::Values(FilterCase{"Text Files (*.txt)", false, {"txt"}},
                                         FilterCase{"All (*.*)", false, {"*"}},
                                         FilterCase{"X (*.a;;*.b)", false, {"a", "", "b"}},
                                         FilterCase{"X (*.a;)", false, {"a", ""}},
                                         FilterCase{"Title (old) (*.a)", false, {"a"}},
                                         FilterCase{"No list here", false, {}},
                                         FilterCase{"X (*.a) tail", false, {}},
                                         FilterCase{"X (*.a,*.b)", false, {}},
                                         FilterCase{"X (*.a;*.b)", true, {"*.a", "*.b"}},
                                         FilterCase{"X (*.a)\nY (*.b", false, {"a"}}));

// The choosers list a file by its name's bytes: a name written in Latin-1 is as good as any.
struct NameMatchCase {
    std::string name;
    Paths patterns;
    bool matches;
};

// Prints names with unprintable bytes escaped, so that a Latin-1 name stays readable in a failure
// message.
std::ostream& operator<<(std::ostream& out, const NameMatchCase& c) {
    return out << testing::PrintToString(c.name) << " against "
               << testing::PrintToString(c.patterns);
}

class FileNameMatchCases : public testing::TestWithParam<NameMatchCase> {};

TEST_P(FileNameMatchCases, MatchesTheNamesBytes) {
    EXPECT_EQ(FileNameMatchesPatterns(GetParam().name, GetParam().patterns), GetParam().matches);
}

// The byte FC alone is not valid UTF-8, yet "?" must take it as one character. A star may take
// nothing, so "" matches "*", and it must be able to run past an earlier match, as in
// "x.slibkv.slibkv". "README" fails "*.*" because the dot is required, and "?" needs exactly one
// character, so "a.sx" fails "a.s?x". No patterns means no match.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameMatchCases,
    testing::Values(
        NameMatchCase{"Fl\xFCgel.slibkv", {"*.slibkv"}, true},
        NameMatchCase{"Fl\u00FCgel.slibkv", {"*.slibkv"}, true}, NameMatchCase{"\xFC", {"?"}, true},
        NameMatchCase{"BANK.SLIBKV", {"*.slibkv"}, true},
        NameMatchCase{"bank.SliBkv", {"*.SLIBKV"}, true},
        NameMatchCase{"bank.slibkv.txt", {"*.slibkv"}, false},
        NameMatchCase{"bank.slibk", {"*.slibkv"}, false},
        NameMatchCase{"bank.slibka", {"*.slibkv"}, false},
        NameMatchCase{"SONG.MIDNAM", {"*.midnam"}, true}, NameMatchCase{"QUIZ.AZ", {"*.az"}, true},
        NameMatchCase{"b.syx", {"a.syx"}, false}, NameMatchCase{"bankslibkv", {"*.slibkv"}, false},
        NameMatchCase{".slibkv", {"*.slibkv"}, true},
        NameMatchCase{"x.slibkv.slibkv", {"*.slibkv"}, true},
        NameMatchCase{"a.syx", {"*.slibkv", "*.lsetkv", "*.syx"}, true},
        NameMatchCase{"a.txt", {"*.slibkv", "*.syx"}, false},
        NameMatchCase{"Fl\xFCgel", {"*"}, true}, NameMatchCase{"", {"*"}, true},
        NameMatchCase{"README", {"*.*"}, false}, NameMatchCase{"Fl\xFCgel.x", {"*.*"}, true},
        NameMatchCase{"a.syx", {"a.s?x"}, true}, NameMatchCase{"a.sx", {"a.s?x"}, false},
        NameMatchCase{"a.syx", {}, false}));

TEST(WholeFiles, WriteUpToTheFirstNulAndReadBack) {
    ScratchFolder folder;
    const std::string path = folder / "text.txt";
    // The explicit length carries the string past its NUL, which stands at index 16; only the 16
    // bytes before it reach the file.
    ASSERT_TRUE(qv::string_to_file(std::string("one\r\ntwo\n\nthree\n\0hidden", 22), path));
    EXPECT_EQ(qv::file_to_string(path), "one\r\ntwo\n\nthree\n");
    // Lines are split at the newline only: a carriage return stays with its line, and the final
    // newline leaves an empty last item.
    EXPECT_EQ(qv::file_to_strings(path), (Paths{"one\r", "two", "", "three", ""}));
    ASSERT_TRUE(qv::string_to_file("", path));
    // An empty file gives no lines at all, not one empty line.
    EXPECT_TRUE(qv::file_to_strings(path).empty());
    EXPECT_EQ(qv::file_to_string(folder / "missing"), "");
    EXPECT_FALSE(qv::string_to_file("x", folder / "missing/x.txt"));
}

TEST(WholeFiles, ReadAllReadsStreamsWithoutASize) {
    // Files under /proc report a size of 0 although they have contents, so the reader must go on
    // to the end of the stream and not trust the size.
    qv::file file("/proc/self/status", "r");
    ASSERT_TRUE(file.is_open());
    EXPECT_NE(file.read_all().value_or("").find("Name:"), std::string::npos);
    EXPECT_EQ(file.error(), "");
}

TEST(WholeFiles, AFolderIsNoFileToRead) {
    ScratchFolder folder;
    qv::file file(folder.path(), "rb");
    // The refusal is expected at the read, because Linux lets a folder be opened for reading.
    EXPECT_EQ(file.read_all(), std::nullopt);
    EXPECT_EQ(file.error(), "It is a folder, not a file");
    EXPECT_EQ(qv::file_to_string(folder.path()), "");
    EXPECT_TRUE(qv::file_to_strings(folder.path()).empty());
}

TEST(WholeFiles, AFileOverTheBoundIsRefusedWithItsSize) {
    ScratchFolder folder;
    // Starts with text in it to show that a successful read clears the reason.
    std::string error = "not yet read";
    // The bound is inclusive: 1000 bytes pass and 1001 are refused. The sparse file reads back as
    // zero bytes.
    EXPECT_EQ(qv::read_file(folder.sparseFile("at", 1000), 1000, &error), std::string(1000, '\0'));
    EXPECT_EQ(error, "");
    EXPECT_EQ(qv::read_file(folder.sparseFile("over", 1001), 1000, &error), std::nullopt);
    EXPECT_EQ(error, "The file is too large (1001 bytes, at most 1000)");
    // Reads the 1001-byte file made above through the simpler call, which has no way to tell empty
    // from refused.
    EXPECT_EQ(qv::file_to_string(folder / "over", 1000), "");
    // A file that reports no size is held to the bound while it is read.
    EXPECT_EQ(qv::read_file("/proc/self/status", 10, &error), std::nullopt);
    // Only the beginning is compared, since the size given for this file is not fixed.
    EXPECT_TRUE(error.starts_with("The file is too large (")) << error;
    EXPECT_EQ(qv::read_file(folder / "missing", 1000, &error), std::nullopt);
    EXPECT_EQ(error, "") << "no reason when the file cannot be opened";
}

// Points the application's temporary folder at a scratch folder for the length of a test. The hook
// is a static function and can't see the fixture object, so the path is passed through a static
// string that must be set before the hook is used.
class TempFiles : public testing::Test {
protected:
    static std::string Folder() { return s_folder; }
    void SetUp() override {
        s_folder = m_folder.path();
        SetAppTempFolderHook(&TempFiles::Folder);
    }
    // Runs before m_folder is destroyed, so the hook never names a folder that is already gone.
    void TearDown() override { SetAppTempFolderHook(nullptr); }

    ScratchFolder m_folder;
    static inline std::string s_folder;
};

TEST_F(TempFiles, NamesTakeTheNextCounterValueInTheApplicationFolder) {
    const std::string first = GetTempFilePath("ul_@.tmp");
    // The counter is shared by the process and may have any value here, so it is read back from
    // the first name. Conversion stops at the dot after the digits.
    const int n = std::stoi(first.substr(first.rfind('_') + 1));
    EXPECT_EQ(first, m_folder / ("ul_" + std::to_string(n) + ".tmp"));
    EXPECT_EQ(GetTempFilePath("ul_@.tmp"), m_folder / ("ul_" + std::to_string(n + 1) + ".tmp"));
    // One call uses one counter value for every @ in the pattern: after a first name with 7, "@-@"
    // gives "9-9".
    const std::string twice = std::to_string(n + 2);
    EXPECT_EQ(GetTempFilePath("@-@"), m_folder / (twice + "-" + twice));
    EXPECT_EQ(GetTempFilePath("fixed.tmp"), m_folder / "fixed.tmp");
    EXPECT_EQ(AppTempFolder(), m_folder.path());
    EXPECT_FALSE(fs::exists(first)) << "the file is not created";
}

TEST_F(TempFiles, CreationIsExclusiveAndPrivate) {
    // Takes a name only to learn the counter, so that the next one can be foretold and occupied.
    const std::string probe = GetTempFilePath("x_@.tmp");
    const int n = std::stoi(probe.substr(probe.rfind('_') + 1));
    const std::string victim = m_folder / "victim";
    ASSERT_TRUE(qv::string_to_file("keep", victim));
    // Occupies the next name with a link. If the probe got 4, the link is x_5.tmp and creation
    // must pass on to x_6.tmp.
    fs::create_symlink(victim, m_folder / ("x_" + std::to_string(n + 1) + ".tmp"));

    qv::file file;
    const std::string path = CreateTempFile("x_@.tmp", file);
    EXPECT_EQ(path, m_folder / ("x_" + std::to_string(n + 2) + ".tmp"));
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.name(), path);
    std::fputs("data", file.get());
    file.close();
    EXPECT_EQ(qv::file_to_string(path), "data");
    // The link's target still has its text, so creation did not open the file through the link.
    EXPECT_EQ(qv::file_to_string(victim), "keep");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The owner may read and write, and nobody else has access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(CreateTempFile("fixed.tmp", file), m_folder / "fixed.tmp");
    // Without an @ there is no other name to try, so an existing file makes the call fail. The
    // file object passed in, open from the call before, ends up closed.
    EXPECT_EQ(CreateTempFile("fixed.tmp", file), "") << "a name without @ is never reused";
    EXPECT_FALSE(file.is_open());
}

// Gives the permission bits alone, without the file type. It does not follow links, so a link in
// place of a folder would show its own mode.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class PrivateTempFolder : public testing::Test {
protected:
    ScratchFolder m_system;
    // The fallback name is made of a fixed prefix and the effective user id, which gives each user
    // a separate folder. It needs m_system to be declared first.
    std::string m_own = m_system / ("kv-" + std::to_string(::geteuid()));
};

TEST_F(PrivateTempFolder, UsesAPrivateRuntimeFolder) {
    ScratchFolder runtime;
    // The two slashes added at the end must not come back in the result.
    EXPECT_EQ(MakePrivateTempFolder((runtime.path() + "//").c_str(), m_system.path()),
              runtime.path());
    // A usable runtime folder means that nothing is created in the system folder.
    EXPECT_FALSE(fs::exists(m_own));
}

TEST_F(PrivateTempFolder, FallsBackToTheUsersOwnFolderInTheSystemFolder) {
    ScratchFolder runtime;
    ::chmod(runtime.path().c_str(), 0755);
    // Mode 0755 lets other users look inside, which rules the runtime folder out. The slash after
    // the system folder must not be doubled in the result.
    EXPECT_EQ(MakePrivateTempFolder(runtime.path().c_str(), m_system.path() + "/"), m_own);
    EXPECT_EQ(ModeOf(m_own), 0700u);
    // No runtime folder and a relative one lead to the same fallback, which already exists by now
    // and is used again.
    EXPECT_EQ(MakePrivateTempFolder(nullptr, m_system.path()), m_own);
    EXPECT_EQ(MakePrivateTempFolder("relative", m_system.path()), m_own);
}

TEST_F(PrivateTempFolder, TightensItsOwnLooseFolder) {
    // The mode given to mkdir is reduced by the umask, so the chmod that follows is what really
    // opens the folder to everyone.
    ASSERT_EQ(::mkdir(m_own.c_str(), 0777), 0);
    ::chmod(m_own.c_str(), 0777);
    EXPECT_EQ(MakePrivateTempFolder(nullptr, m_system.path()), m_own);
    EXPECT_EQ(ModeOf(m_own), 0700u);
}

TEST_F(PrivateTempFolder, NeverUsesANameSomeoneElsePlaced) {
    ScratchFolder elsewhere;
    // A link under the expected name is refused even though it leads to a usable folder, because
    // whoever placed it decides where it goes.
    fs::create_directory_symlink(elsewhere.path(), m_own);
    const std::string chosen = MakePrivateTempFolder(nullptr, m_system.path());
    EXPECT_NE(chosen, m_own);
    // The replacement keeps the usual name as its start and adds a dash and an ending.
    EXPECT_EQ(chosen.rfind(m_own + "-", 0), 0u) << chosen;
    EXPECT_EQ(ModeOf(chosen), 0700u);
    // Only root may give a folder to another user, so the case of a foreign owner is left out in
    // ordinary runs.
    if (::geteuid() == 0) {
        // Removes the link itself, not the folder it points to.
        fs::remove(m_own);
        ASSERT_EQ(::mkdir(m_own.c_str(), 0700), 0);
        ASSERT_EQ(::chown(m_own.c_str(), 65534, 65534), 0);
        const std::string other = MakePrivateTempFolder(nullptr, m_system.path());
        EXPECT_NE(other, m_own);
        // The refused name leads to a new ending each time, so the earlier replacement is not
        // taken again.
        EXPECT_NE(other, chosen);
    }
}

TEST(TempFolder, IsPrivateAndHasNoTrailingSlash) {
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // The mask 077 picks the bits for group and others, and none of them may be set.
    EXPECT_EQ(ModeOf(folder) & 077, 0u);
    // Repeated calls must agree, or files made by one part of the program would not be found by
    // another.
    EXPECT_EQ(TempFolder(), folder);
}

class FileSystem : public testing::Test {
protected:
    // Creates the parent folders first, so a test can name a nested file directly. A failed
    // assertion here ends only this helper, and the calling test goes on.
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(m_folder / name).parent_path());
        ASSERT_TRUE(qv::string_to_file(text, m_folder / name));
    }
    ScratchFolder m_folder;
};

TEST_F(FileSystem, ProbesAnswerWithoutRaising) {
    Write("a.syx", "12345");
    fs::create_directory(m_folder / "sub");
    EXPECT_TRUE(FileExists(m_folder / "a.syx"));
    // Existence covers folders as well; PathIsFile below tells the two apart.
    EXPECT_TRUE(FileExists(m_folder / "sub"));
    EXPECT_FALSE(FileExists(m_folder / "none"));
    // A path that goes on below a regular file counts as absent and is not treated as an error.
    EXPECT_FALSE(FileExists(m_folder / "a.syx/inside"));
    EXPECT_TRUE(PathIsFile(m_folder / "a.syx"));
    EXPECT_FALSE(PathIsFile(m_folder / "sub"));
    EXPECT_TRUE(PathIsFolder(m_folder / "sub"));
    EXPECT_FALSE(PathIsFolder(m_folder / "none"));
    EXPECT_EQ(GetFileSize(m_folder / "a.syx"), 5u);
    // Zero stands for a folder and a missing path as well as an empty file, so the size alone does
    // not prove that a file exists.
    EXPECT_EQ(GetFileSize(m_folder / "sub"), 0u);
    EXPECT_EQ(GetFileSize(m_folder / "none"), 0u);
    // The comparison is made on what the paths lead to, not on their text. A missing path
    // therefore equals nothing, not even itself.
    EXPECT_TRUE(PathCompare(m_folder / "a.syx", m_folder / "sub/../a.syx"));
    EXPECT_FALSE(PathCompare(m_folder / "a.syx", m_folder / "sub"));
    EXPECT_FALSE(PathCompare(m_folder / "none", m_folder / "none"));
}

TEST_F(FileSystem, TimedProbesAnswerInTime) {
    Write("a.syx", "x");
    // The extended form answers 1 for present and 0 for absent. The limit of five seconds is
    // generous, so a slow disk does not turn the answer into a time-out.
    EXPECT_EQ(AsyncFileExistsEx(m_folder / "a.syx", 5000), 1);
    EXPECT_EQ(AsyncFileExistsEx(m_folder / "none", 5000), 0);
    EXPECT_TRUE(AsyncFileExists(m_folder / "a.syx", 5000));
    EXPECT_FALSE(AsyncFileExists(m_folder / "none", 5000));
}

TEST(TimedProbe, GivesUpAfterTheWaitWhileTheProbeLivesOn) {
    // Both promises are shared and captured by value, because the probe is still running after
    // TimedProbe has returned and must not depend on that call's variables.
    auto release = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    std::future<void> done = finished->get_future();
    const int answer = detail::TimedProbe(
        [released, finished] {
            // Holds the probe until the test releases it, which makes it certain to outlast the 20
            // ms wait.
            released.wait();
            finished->set_value();
            return true;
        },
        20);
    // The answer 2 means that the wait ran out, which is neither yes nor no.
    EXPECT_EQ(answer, 2);
    release->set_value();
    // Shows that the abandoned probe still runs to its end once it is released. The ten seconds
    // only keep a failure from hanging the test.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(FileSystem, CreatesFoldersAndUniqueNames) {
    const std::string deep = m_folder / "a/b/c";
    EXPECT_EQ(CreatePath(deep), deep);
    EXPECT_TRUE(PathIsFolder(deep));
    // A folder that cannot be made is no error: the path comes back all the same.
    const std::string refused = m_folder / std::string(300, 'n');
    EXPECT_EQ(CreatePath(refused), refused);
    fs::create_directory(m_folder / "a (2)");
    // Numbering starts at 2. "a" and "a (2)" are both taken, so the third name is the first free
    // one.
    EXPECT_EQ(CreateUniquePath(m_folder / "a"), m_folder / "a (3)");
    EXPECT_TRUE(PathIsFolder(m_folder / "a (3)"));
    // A free name is used as it stands, without a number.
    EXPECT_EQ(CreateUniquePath(m_folder / "new"), m_folder / "new");
}

TEST_F(FileSystem, CopiesByTheDestinationsKind) {
    Write("src/a.syx", "A");
    fs::create_directory(m_folder / "dst");
    // A destination without a folder lands beside the source, not in the current folder.
    EXPECT_TRUE(CopyFile(m_folder / "src/a.syx", "b.syx", false));
    EXPECT_EQ(qv::file_to_string(m_folder / "src/b.syx"), "A");
    // An existing folder as destination receives the file under its own name.
    EXPECT_TRUE(CopyFile(m_folder / "src/a.syx", m_folder / "dst", false));
    EXPECT_EQ(qv::file_to_string(m_folder / "dst/a.syx"), "A");
    Write("src/c.syx", "C");
    // The last argument allows overwriting. Without it an existing target makes the copy fail and
    // keeps its contents.
    EXPECT_FALSE(CopyFile(m_folder / "src/c.syx", m_folder / "dst/a.syx", false));
    EXPECT_EQ(qv::file_to_string(m_folder / "dst/a.syx"), "A");
    EXPECT_TRUE(CopyFile(m_folder / "src/c.syx", m_folder / "dst/a.syx", true));
    EXPECT_EQ(qv::file_to_string(m_folder / "dst/a.syx"), "C");
    EXPECT_FALSE(CopyFile(m_folder / "src/none", m_folder / "dst/x", true));
    // Only files are copied here; a folder as the source is refused even with overwriting allowed.
    EXPECT_FALSE(CopyFile(m_folder / "src", m_folder / "dst/x", true));
}

TEST_F(FileSystem, MovesNeverOverwrite) {
    Write("a.syx", "A");
    Write("b.syx", "B");
    // The result is the new path, or empty text when nothing was moved. An occupied target leaves
    // both files as they were.
    EXPECT_EQ(MoveFile(m_folder / "a.syx", m_folder / "b.syx"), "");
    EXPECT_EQ(qv::file_to_string(m_folder / "a.syx"), "A");
    // As with copying, a bare name means the source's folder.
    EXPECT_EQ(MoveFile(m_folder / "a.syx", "c.syx"), m_folder / "c.syx");
    EXPECT_FALSE(FileExists(m_folder / "a.syx"));
    EXPECT_EQ(qv::file_to_string(m_folder / "c.syx"), "A");
    EXPECT_EQ(MoveFile(m_folder / "none", "d.syx"), "");
}

TEST_F(FileSystem, CopiesFolderTreesOnlyToAbsoluteDestinations) {
    Write("src/one.ini", "1");
    Write("src/deep/two.ini", "2");
    Write("dst/one.ini", "old");
    const fs::path before = fs::current_path();
    // Relative paths now lead into the scratch folder, so a copy made by mistake would appear
    // where the check below looks.
    fs::current_path(m_folder.path());
    CopyFolder(m_folder / "src", "relative");
    fs::current_path(before);
    EXPECT_FALSE(FileExists(m_folder / "relative"));
    // The destination already exists, so the trees are merged: the old one.ini is replaced and the
    // missing subfolder is added.
    CopyFolder(m_folder / "src", m_folder / "dst");
    EXPECT_EQ(qv::file_to_string(m_folder / "dst/one.ini"), "1");
    EXPECT_EQ(qv::file_to_string(m_folder / "dst/deep/two.ini"), "2");
}

TEST_F(FileSystem, DeletesFilesAndEmptyFoldersOnly) {
    Write("a.syx", "A");
    Write("full/x", "x");
    DeleteFile(m_folder / "a.syx");
    // The folder still holds a file, so the request has no effect and raises nothing. The missing
    // path after it is ignored in the same way.
    DeleteFile(m_folder / "full");
    DeleteFile(m_folder / "none");
    // A name the system refuses to look up is a failure to ignore, not an error to raise.
    EXPECT_NO_THROW(DeleteFile(m_folder / std::string(300, 'n')));
    EXPECT_FALSE(FileExists(m_folder / "a.syx"));
    EXPECT_TRUE(FileExists(m_folder / "full/x"));
}

TEST_F(FileSystem, ListsFilesByExtension) {
    Write("a.mid", "");
    Write("b.MID", "");
    Write("c.txt", "");
    Write("sub/d.mid", "");
    Write("sub/deeper/e.mid", "");
    // The link leads back to the top folder. A recursive listing that followed it would find a.mid
    // again and go round in circles.
    fs::create_directory_symlink(m_folder.path(), m_folder / "sub/loop");
    const Paths flat = {m_folder / "a.mid", m_folder / "b.MID"};
    EXPECT_EQ(Sorted(EnumFiles(m_folder.path(), {"mid"}, false)), flat);
    EXPECT_EQ(Sorted(EnumFiles(m_folder / "c.txt", {"mid"}, false)), flat)
        << "a file stands for its folder";
    EXPECT_EQ(Sorted(EnumFiles(m_folder.path(), {"mid"}, true)),
              (Paths{m_folder / "a.mid", m_folder / "b.MID", m_folder / "sub/d.mid",
                     m_folder / "sub/deeper/e.mid"}));
    // An empty extension list selects nothing; it does not mean every file.
    EXPECT_TRUE(EnumFiles(m_folder.path(), {}, true).empty());
    EXPECT_TRUE(EnumFiles(m_folder / "none", {"mid"}, true).empty());
    // Folders are listed whatever the extensions are, and only one level deep: "sub" appears but
    // not what is in it.
    EXPECT_EQ(Sorted(EnumFoldersAndFiles(m_folder.path(), {"txt"})),
              (Paths{m_folder / "c.txt", m_folder / "sub"}));
    // The folder is replaced by its two matching files, found recursively, while the plain path
    // passes through although it doesn't exist and has another extension. That makes three.
    Paths expanded = ExpandDir({m_folder / "sub", "plain.txt"}, {"mid"});
    ASSERT_EQ(expanded.size(), 3u);
    EXPECT_EQ(expanded.back(), "plain.txt")
        << "paths keep their order; a folder's files take its place";
    // Removes the plain path so that the folder's files, which come in no fixed order, can be
    // sorted and compared alone.
    expanded.pop_back();
    EXPECT_EQ(Sorted(expanded), (Paths{m_folder / "sub/d.mid", m_folder / "sub/deeper/e.mid"}));
}

TEST_F(FileSystem, ListingAnUnreadableFolderRaises) {
    Write("a.mid", "");
    // A file given where a folder is needed makes the listing throw, whereas EnumFiles above takes
    // the file's own folder instead.
    EXPECT_THROW(path_enum_files(m_folder / "a.mid", {"mid"}, false),
                 boost::filesystem::filesystem_error);
}

TEST_F(FileSystem, CurrentFolderFollowsAFileToItsFolder) {
    Write("sub/a.syx", "A");
    // The results are collected first and the old folder restored before any check, since the
    // current folder belongs to the whole process.
    const std::string before = GetCurrentPath();
    SetCurrentPath(m_folder / "sub/a.syx");
    const std::string inSub = GetCurrentPath();
    // A path that doesn't exist is ignored and the current folder stays where it was.
    SetCurrentPath(m_folder / "none");
    const std::string unchanged = GetCurrentPath();
    SetCurrentPath(before);
    // The system reports the current folder with links resolved, so the expected path has to be
    // resolved as well in case the scratch folder is reached through a link.
    EXPECT_EQ(inSub, GetCanonicalPath(m_folder / "sub"));
    EXPECT_EQ(unchanged, inSub);
}

} // namespace
