#pragma once

#include "core/Buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Program start-up and shut-down and the small services of the operating
// system that the rest of the system asks for.

// Which program runs: its name and the title shown before the CoreApp exists.
struct ProgramIdentity {
    std::string_view name;
    std::string_view shortTitle;
};
inline constexpr ProgramIdentity kLibrarianProgram{"KV Librarian", "VorelLib"};
inline constexpr ProgramIdentity kEditorProgram{"KV Editor", "VorelEdit"};

// The command line, stored once by SetArgs before any other thread exists.
extern std::vector<std::string> g_c_args;
extern int g_argc;
extern std::vector<char*> g_argv;
extern std::string g_start_command;
extern std::string g_start_path;
extern std::vector<std::string> g_args;
// A file the system asked the program to open before launching finished.
extern std::string g_app_shell_filename;

// What main does: records the program, qv_init, runs entry (the whole user
// interface), qv_shutdown; returns 0.
int RunProgram(int argc, char** argv, const ProgramIdentity& program, void (*entry)());

void SetProgramIdentity(const ProgramIdentity& program);
// SetArgs, InitLocale, loads the shipped font, sets up libcurl.
void qv_init(int argc, char** argv);
// Releases libcurl.
void qv_shutdown();
// Stores the arguments; every argument after the first that holds "-psn_" is dropped.
void SetArgs(int argc, char** argv);
// Character type, collation and time from the environment; numbers and money
// stay "C" so decimal points stay ".". An unknown locale leaves "C".
void InitLocale();

// The document to open at start: the first argument, else the system's file (may be empty).
std::string AppShellFilename();
std::string AppStartPath();
std::string AppStartCommand();
std::vector<std::string> AppArgs();
// That argument, or empty when the index is out of range.
std::string AppArg(int index);
std::pair<int, char**> AppMainArgs();
// The CoreApp's program name, or the program's short title without one.
std::string AppTitle();

// The resource folder: "resources" beside the executable, else in one of the
// few folders above it (the build tree); empty when there is none.
std::string ResourceFolder();
// The same search from a given executable path, up to levels folders upward.
std::string FindResourceFolder(const std::string& executable, int levels);
// The path of the named resource file; empty when there is no such file.
std::string GetAssetPath(std::string_view name);
// The named resource file read whole and unpacked (StringDecompress); empty
// when missing.
std::string LoadResourceString(std::string_view name);
// The named resource file read whole as it is; empty when missing or unreadable.
Buffer LoadResourceBuffer(std::string_view name);

namespace res {
// Loads the shipped font file into Inter_VariableFont_slnt_wght_ttf; a missing
// file leaves it empty.
void load_resources();
extern Buffer Inter_VariableFont_slnt_wght_ttf;
} // namespace res

// "HOME"; empty when unset.
std::string UserHomePath();
// The user's configuration folder: $XDG_CONFIG_HOME, else "~/.config".
std::string UserDataPath();
std::string DesktopPath();
// The running executable's path (from /proc/self/exe); empty if it cannot be read.
std::string GetExecutableFileName();
std::string GetPluginFileName();
// "Linux" and the kernel release, e.g. "Linux 6.1.0".
std::string GetOSDisplayString();
// Free bytes available to the user on the volume of path; 0 on failure.
std::uint64_t GetFreeDiskSpace(const std::string& path);

// Opens a file, folder or web address with its default application through
// xdg-open, started with an argument vector (never a shell); waits for it and
// ignores its result. Failures show only the system's own reaction.
void ShellOpen(const std::string& path);
// Starts the program at appPath with the document (if any) as its one
// argument, without waiting; failures are not reported.
void Execute(const std::string& appPath, const std::string& document);
// Starts args[0] (a path, or a name looked up in PATH) with the other entries as its
// arguments, never through a shell; waits for it when wait is set. The exit status (0 when not
// waited for), -1 when it could not be started or did not end normally.
int SpawnProgram(const std::vector<std::string>& args, bool wait);
// Sleeps the calling thread; any thread.
void SleepMs(int ms);
