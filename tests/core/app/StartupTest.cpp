/*
 * Checks what the program works out at start-up from its argument vector, its environment and the
 * folders around its executable. The argument tests install a vector through SetArgsOf and read it
 * back through the accessor functions, so they share process-wide state and each installs its own
 * vector first. The title tests add a running application object for part of their length. The
 * remaining tests look at real folders, the font resource and a child process that records what it
 * was given.
 */
#include "core/app/Startup.h"
#include "core/app/CoreApp.h"
#include "core/app/Processes.h"
#include "core/app/ProgramArgs.h"
#include "core/app/Sleep.h"
#include "core/app/SystemInfo.h"
#include "core/files/ResourceFiles.h"
#include "core/files/UserFolders.h"

#include "support/TestApp.h"

#include <clocale>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The strings and the pointer array live only until this call returns, while the tests read the
// arguments afterwards, so SetArgs has to keep its own copies.
void SetArgsOf(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    SetArgs(static_cast<int>(argv.size()), argv.data());
}

TEST(Startup, DropsArgumentsHoldingPsnAndKeepsTheRest) {
    SetArgsOf({"/opt/kv/kv-librarian", "-psn_0_12345", "/home/u/bank.lib"});
    // The count covers the raw vector: three entries, of which AppArgs keeps one after the program
    // name and the -psn entry are left out.
    EXPECT_EQ(g_argc, 3);
    EXPECT_EQ(AppArgs(), (std::vector<std::string>{"/home/u/bank.lib"}));
    EXPECT_EQ(AppShellFilename(), "/home/u/bank.lib");
    EXPECT_EQ(AppStartCommand(), "/opt/kv/kv-librarian");
    EXPECT_EQ(AppStartPath(), "/opt/kv");
    // The main-style vector stays unfiltered, so index 1 still holds the argument that AppArgs
    // drops. The assertion on the count guards that index.
    auto [argc, argv] = AppMainArgs();
    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[1], "-psn_0_12345");
}

TEST(Startup, AppArgGivesEmptyTextOutOfRange) {
    SetArgsOf({"prog", "a", "b"});
    // Indexes start after the program name: 0 is "a", 1 is "b", and 2 is already one past the end.
    // A negative index must not reach back to "prog".
    const std::pair<int, std::string> cases[] = {{0, "a"}, {1, "b"}, {2, ""}, {5, ""}, {-1, ""}};
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(AppArg(index), expected) << index;
}

TEST(Startup, WithoutArgumentsTheShellFileComesFromTheSystem) {
    SetArgsOf({"prog"});
    // With no file argument the answer comes from this global, so a value left from elsewhere has
    // to go first.
    g_app_shell_filename.clear();
    EXPECT_EQ(AppShellFilename(), "");
    g_app_shell_filename = "/tmp/x.syx";
    EXPECT_EQ(AppShellFilename(), "/tmp/x.syx");
    // The global outlives the test and would show up in later ones.
    g_app_shell_filename.clear();
}

TEST(Startup, TitleIsTheProgramNameOrTheShortTitleWithoutACore) {
    SetProgramIdentity(kEditorProgram);
    EXPECT_EQ(AppTitle(), "VorelEdit");
    {
        // While an application object exists its title wins; after the closing brace the program
        // identity decides again.
        kvtest::TestApp app("KV Editor");
        EXPECT_EQ(AppTitle(), "KV Editor");
    }
    SetProgramIdentity(kLibrarianProgram);
    EXPECT_EQ(AppTitle(), "VorelLib");
}

TEST(Startup, UserDataPathFollowsXdgConfigHome) {
    kvtest::ScopedUserFolders folders;
    EXPECT_EQ(UserDataPath(), folders.configHome());
    // A relative value is ignored and the .config folder in the home folder takes its place.
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    EXPECT_EQ(UserDataPath(), UserHomePath() + "/.config");
}

TEST(Startup, LocaleKeepsTheDecimalPoint) {
    InitLocale();
    // The C library formats and parses numbers with this character, so a comma here would change
    // how number text is read and written.
    EXPECT_EQ(std::string(localeconv()->decimal_point), ".");
}

TEST(Startup, FindsTheResourceFolderBesideOrAboveTheExecutable) {
    kvtest::TempDir dir;
    const std::string root = dir.path();
    std::filesystem::create_directories(root + "/build/test/src/apps/librarian");
    const std::string exe = root + "/build/test/src/apps/librarian/kv-librarian";
    EXPECT_EQ(FindResourceFolder(exe, 6), "");
    std::filesystem::create_directories(root + "/resources");
    // The root lies five levels above the executable's folder (apps, src, test, build, root): a
    // limit of 6 reaches it, a limit of 3 stops short.
    EXPECT_EQ(FindResourceFolder(exe, 6), root + "/resources");
    EXPECT_EQ(FindResourceFolder(exe, 3), "");
    // With two candidates the nearest one wins, here the folder beside the executable.
    std::filesystem::create_directories(root + "/build/test/src/apps/librarian/resources");
    EXPECT_EQ(FindResourceFolder(exe, 6), root + "/build/test/src/apps/librarian/resources");
}

TEST(Startup, ExecutableAndDiskServicesAnswer) {
    EXPECT_TRUE(std::filesystem::path(GetExecutableFileName()).is_absolute());
    EXPECT_EQ(GetPluginFileName(), GetExecutableFileName());
    EXPECT_GT(GetFreeDiskSpace("/"), 0u);
    EXPECT_EQ(GetFreeDiskSpace("/no/such/path/here"), 0u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(GetOSDisplayString().rfind("Linux", 0), 0u);
    EXPECT_EQ(GetAssetPath("../etc/passwd"), "");
    EXPECT_EQ(GetAssetPath("no-such-resource.ini"), "");
    EXPECT_EQ(LoadResourceString("no-such-resource.ini"), "");
}

TEST(Startup, LoadingResourcesReplacesTheFontWithTheShippedFileOrNothing) {
    const char* name = "Inter-VariableFont_slnt,wght.ttf";
    // Stays empty when the font is not found, and loading must then leave the resource empty too.
    Buffer shipped;
    if (const std::string path = GetAssetPath(name); !path.empty())
        ASSERT_TRUE(shipped.fromFile(path));
    // Marker bytes: if loading left the resource alone, they would still be there and the
    // comparison would fail.
    res::Inter_VariableFont_slnt_wght_ttf = Buffer{1, 2, 3};
    res::load_resources();
    EXPECT_EQ(res::Inter_VariableFont_slnt_wght_ttf, shipped);
}

TEST(Startup, ExecutePassesTheDocumentAsOneArgumentWithoutAShell) {
    kvtest::TempDir dir;
    const std::string script = dir.path() + "/record.sh";
    const std::string out = dir.path() + "/args.txt";
    {
        std::ofstream s(script);
        // The script writes the argument count and then each argument, every item followed by a
        // bar. It writes under another name and renames at the end, so the waiting loop below
        // can't see a half-written file.
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << out << ".part\"\nmv \"" << out
          << ".part\" \"" << out << "\"\n";
    }
    // The block above has closed the stream by now; Linux refuses to execute a file that is still
    // open for writing.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // A quote, a command substitution and a semicolon: a shell would split or run parts of this
    // name.
    const std::string doc = "it's $(touch pwned) ; name.syx";
    Execute(script, doc);
    // The script runs as a separate process, so its result is polled for, up to 500 times 10 ms,
    // or five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        SleepMs(10);
    std::ifstream in(out);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "1|" + doc + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pwned"));
}

} // namespace
