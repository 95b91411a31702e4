/*
 * Runs the build tree's install step once into a scratch prefix, then checks the result as a
 * desktop would use it: command links, resources, desktop entries, icons, window classes and MIME
 * types. SetUpTestSuite makes the install that the tests share, and SetUp fails a test when that
 * install did not exit with 0. Tools run through RunTool, which sends their output to a file and
 * reads it back after they end; tool() adds an environment that points into the prefix.
 */
#include "apps/ProgramProcess.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What a program printed (both streams) and its exit status; -1 when it did not run or end.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs a program found in PATH with the arguments and the extra environment, never through a
// shell, and waits for it.
Outcome RunTool(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& outputFile) {
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e); // the first entry of a name wins
    // argv and envp hold pointers into the strings of args and environment, so neither vector may
    // change from here until the spawn. Adding to environment later could move its strings and
    // leave envp pointing at freed memory.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out the actions in the order they are added. Descriptor 1 is opened first
    // and 2 then becomes a copy of it, so both streams share one file position and do not
    // overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Outcome run;
    pid_t pid = 0;
    const bool started =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started)
        return run;
    int status = 0;
    // A program ended by a signal fails WIFEXITED and keeps -1, yet its output is still read
    // below, so a failure message can show what it printed.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

bool InPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        // The last folder has no colon behind it, so find gives npos; without the min, end + 1
        // would wrap round to 0 and the loop would start over. For "/usr/bin:/bin" the rounds take
        // 0 to 8 and 9 to 13, and start = 14 ends the loop.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (::access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The install target run once into a scratch prefix, shared by the tests of this file.
class DesktopInstallTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = new ScratchFolder;
        install =
            new Outcome(RunTool({KV_CMAKE, "--install", KV_BUILD_TREE, "--prefix", prefix->path()},
                                {}, *prefix / "install.log"));
    }
    static void TearDownTestSuite() {
        delete install;
        delete prefix;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests may take the
    // installed tree for granted.
    void SetUp() override { ASSERT_EQ(install->status, 0) << install->output; }

    static std::string data(const std::string& path) {
        return *prefix / (std::string(KV_DATA_DIR) + "/" + path);
    }
    static std::string desktopFile(const std::string& name) { return data("applications/" + name); }
    // A run of a desktop tool that sees only the installed files and the system's own.
    static Outcome tool(const std::vector<std::string>& args) {
        const std::string path = *prefix / KV_BIN_DIR;
        // The home and configuration folders lie in the prefix, so the settings of the user who
        // runs the tests cannot decide a result. Each call overwrites tool.log, whose text RunTool
        // has by then copied into the Outcome.
        return RunTool(args,
                       {"XDG_DATA_DIRS=" + data("") + ":/usr/share",
                        "XDG_DATA_HOME=" + (*prefix / "home-data"),
                        "XDG_CONFIG_HOME=" + (*prefix / "home-config"),
                        "XDG_CONFIG_DIRS=" + (*prefix / "etc-xdg"), "GIO_USE_VFS=local",
                        "PATH=" + path + ":" + std::getenv("PATH")},
                       *prefix / "tool.log");
    }

    static inline ScratchFolder* prefix = nullptr;
    static inline Outcome* install = nullptr;
};

// Tests below pick entries by index, 0 for the librarian's and 1 for the editor's, so the order
// matters.
const char* const kDesktopEntries[] = {"com.edrintalvo.KVLibrarian.desktop", "kv-editor.desktop"};

TEST_F(DesktopInstallTest, TheProgramsAreStartedByNameAndFindTheirResourcesBesideThem) {
    for (const char* name : {"kv-librarian", "kv-editor"}) {
        SCOPED_TRACE(name);
        const fs::path command = *prefix / (std::string(KV_BIN_DIR) + "/" + name);
        const fs::path program = *prefix / (std::string(KV_PROGRAM_DIR) + "/" + name);
        // This has to stop the test on failure, because fs::canonical throws on a path that does
        // not exist.
        ASSERT_TRUE(fs::is_symlink(command));
        EXPECT_EQ(fs::canonical(command), fs::canonical(program));
        EXPECT_TRUE(fs::is_directory(program.parent_path() / "resources"));
        EXPECT_TRUE(fs::is_regular_file(program.parent_path() / "resources/splash_KV.png"));
    }
    const fs::path resources = *prefix / (std::string(KV_PROGRAM_DIR) + "/resources");
    for (const char* file :
         {"VorelEdit.pdf", "VorelLib.pdf", "VorelLibKV.icns", "VorelEditKV.icns", "store.png"})
        EXPECT_TRUE(fs::is_regular_file(resources / file)) << file;
    // Only what the build made for the programs: not the build system's own files.
    EXPECT_FALSE(fs::exists(resources / "CMakeFiles"));
    EXPECT_FALSE(fs::exists(resources / "cmake_install.cmake"));
}

// The value of a key of the [Desktop Entry] group; empty when it has none.
std::string EntryValue(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    bool inEntry = false;
    for (std::string line; std::getline(in, line);) {
        // Other groups may have keys of the same name, so each new header decides again whether
        // lines count. The key must be followed directly by "=", so a translated "Name[de]=" is
        // not taken for "Name".
        if (!line.empty() && line.front() == '[')
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    return {};
}

TEST_F(DesktopInstallTest, EachDesktopEntryNamesAnIconTheThemeHoldsAtEverySize) {
    for (const char* name : kDesktopEntries) {
        SCOPED_TRACE(name);
        const std::string icon = EntryValue(desktopFile(name), "Icon");
        ASSERT_FALSE(icon.empty()) << "no Icon key";
        const fs::path theme = data("icons/hicolor");
        EXPECT_TRUE(fs::is_regular_file(theme / "scalable/apps" / (icon + ".svg")));
        for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
            EXPECT_TRUE(fs::is_regular_file(theme / size / "apps" / (icon + ".png"))) << size;
        }
    }
}

// A dock or task bar shows a program's windows under its desktop entry when the entry's
// StartupWMClass, or else the entry's name without ".desktop", is the windows' WM_CLASS (its
// instance or its class name).
TEST_F(DesktopInstallTest, EachDesktopEntryIsTiedToItsProgramsWindows) {
    const struct {
        const char* entry;
        const char* program;
        const char* title;
    } cases[] = {
        {kDesktopEntries[0], "kv-librarian", "Live Set Library"},
        {kDesktopEntries[1], "kv-editor", "KV Editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string wmClass = EntryValue(desktopFile(c.entry), "StartupWMClass");
        if (wmClass.empty())
            wmClass = std::string(c.entry).substr(0, std::string(c.entry).rfind(".desktop"));
        // Declared before program, so it is destroyed after it.
        kvtest::ScopedUserFolders folders;
        const std::string installed = *prefix / (std::string(KV_BIN_DIR) + "/" + c.program);
        kvtest::ProgramProcess program({installed, KV_LSAN_SUPPRESSIONS}, {});
        ASSERT_TRUE(program.started());
        const unsigned long window = kvtest::FindViewableWindow(c.title, kvtest::kReplyMs);
        ASSERT_NE(window, 0ul) << "no window named " << c.title << " appeared";
        const kvtest::WindowClassHint hint = kvtest::WindowClass(window);
        EXPECT_TRUE(wmClass == hint.instance || wmClass == hint.className)
            << "the entry names " << wmClass << ", the window's WM_CLASS is \"" << hint.instance
            << "\", \"" << hint.className << "\"";
        kvtest::SendDeleteRequest(window);
        EXPECT_EQ(program.waitForExit(kvtest::kReplyMs), 0);
    }
}

TEST_F(DesktopInstallTest, TheDesktopEntriesAreValid) {
    // Without this check a missing tool would leave status -1 and count as an invalid entry.
    if (!InPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    for (const char* name : kDesktopEntries) {
        const Outcome run = tool({"desktop-file-validate", desktopFile(name)});
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
    }
}

TEST_F(DesktopInstallTest, LibraryFilesOpenWithTheLibrarianAndSoundFilesWithTheEditor) {
    if (!InPath("update-mime-database") || !InPath("gio"))
        GTEST_SKIP() << "update-mime-database (shared-mime-info) or gio (libglib2.0-bin) is "
                        "not installed";
    // gio looks types up in the database that this tool compiles from the installed package files,
    // so it has to run before the first query.
    const Outcome update = tool({"update-mime-database", data("mime")});
    ASSERT_EQ(update.status, 0) << update.output;

    struct Case {
        const char* file;
        const char* type;
        const char* entry;
    };
    // The upper-case name has to get the same type as x.allkv, so the file pattern must ignore
    // case.
    const Case cases[] = {
        {"x.allkv", "application/x-kv-live-set-library", kDesktopEntries[0]},
        {"x.slibkv", "application/x-kv-sound-library", kDesktopEntries[0]},
        {"UPPER.ALLKV", "application/x-kv-live-set-library", kDesktopEntries[0]},
        {"x.kvsound", "application/x-kv-sound", kDesktopEntries[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = *prefix / c.file;
        // The length is given because the text holds a zero byte, at which a plain literal would
        // end: 4 bytes and the 8 of " library" make 12. The temporary stream closes at the end of
        // the statement, so gio finds the bytes written.
        std::ofstream(file, std::ios::binary) << std::string("\x01\x02\x00\x10 library", 12);
        const Outcome info = tool({"gio", "info", "-a", "standard::content-type", file});
        ASSERT_EQ(info.status, 0) << info.output;
        // The line break at the end matters: application/x-kv-sound is also the start of
        // application/x-kv-sound-library, which would otherwise match.
        EXPECT_NE(info.output.find(std::string("content-type: ") + c.type + "\n"),
                  std::string::npos)
            << info.output;

        const Outcome mime = tool({"gio", "mime", c.type});
        ASSERT_EQ(mime.status, 0) << mime.output;
        // Only the first line names the default program; later lines list programs registered for
        // the type, where a match would prove too little.
        const std::string defaultLine = mime.output.substr(0, mime.output.find('\n'));
        EXPECT_NE(defaultLine.find(c.entry), std::string::npos) << mime.output;
    }
}

} // namespace
