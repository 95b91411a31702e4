/*
 * Brings a program up and down and wraps the system services it needs. RunProgram records the
 * identity, lets qv_init store the arguments and prepare locale, font and libcurl, runs the entry
 * function and then shuts down. The argument accessors read globals that SetArgs fills, so they
 * return empty values before it. Resource loading starts from the executable's path, finds the
 * folder, then the file, and reports a missing file as an empty result.
 */
#include "core/Startup.h"

#include "core/Compress.h"
#include "core/CoreApp.h"
#include "core/Files.h"
#include "core/HttpRequest.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::vector<std::string> g_c_args;
int g_argc = 0;
std::vector<char*> g_argv;
std::string g_start_command;
std::string g_start_path;
std::vector<std::string> g_args;
std::string g_app_shell_filename;

namespace {

// AppTitle falls back on this while no CoreApp exists; it is the librarian's until
// SetProgramIdentity replaces it.
ProgramIdentity g_program = kLibrarianProgram;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

int SpawnProgram(const std::vector<std::string>& args, bool wait) {
    if (args.empty())
        return -1;
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the spawn call; posix_spawnp does
    // not write to them, so the const_cast is sound.
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    if (!wait) {
        // Reap it in the background so it leaves no zombie.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return 0;
    }
    int status = 0;
    // A signal can interrupt the wait before the child ends; EINTR therefore means wait again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that calls exit(3) gives 3; one killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(int argc, char** argv, const ProgramIdentity& program, void (*entry)()) {
    SetProgramIdentity(program);
    qv_init(argc, argv);
    entry();
    qv_shutdown();
    return 0;
}

void SetProgramIdentity(const ProgramIdentity& program) {
    g_program = program;
}

void qv_init(int argc, char** argv) {
    SetArgs(argc, argv);
    InitLocale();
    res::load_resources();
    curlInit();
}

void qv_shutdown() {
    curlShutdown();
}

void SetArgs(int argc, char** argv) {
    g_c_args.assign(argv, argv + (argc > 0 ? argc : 0));
    g_argc = static_cast<int>(g_c_args.size());
    g_argv.clear();
    g_args.clear();
    // g_c_args must have its final size here, because g_argv takes pointers into its strings and
    // growing the vector could move them. For "prog a b", g_argv has three entries while g_args
    // holds only "a" and "b".
    for (std::size_t i = 0; i < g_c_args.size(); ++i) {
        g_argv.push_back(g_c_args[i].data());
        if (i == 0) {
            g_start_command = g_c_args[0];
            std::error_code ec;
            // A relative command is resolved against the current folder now, so a later change of
            // folder does not alter the result.
            g_start_path = std::filesystem::absolute(g_c_args[0], ec).parent_path().string();
        } else if (g_c_args[i].find("-psn_") == std::string::npos) {
            g_args.push_back(g_c_args[i]);
        }
    }
}

void InitLocale() {
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_COLLATE, "");
    std::setlocale(LC_TIME, "");
}

std::string AppShellFilename() {
    if (!g_args.empty() && !g_args.front().empty())
        return g_args.front();
    return g_app_shell_filename;
}

std::string AppStartPath() {
    return g_start_path;
}

std::string AppStartCommand() {
    return g_start_command;
}

std::vector<std::string> AppArgs() {
    return g_args;
}

// Index 0 is the first argument after the program name, not the name itself.
std::string AppArg(int index) {
    if (index < 0 || index >= static_cast<int>(g_args.size()))
        return {};
    return g_args[static_cast<std::size_t>(index)];
}

std::pair<int, char**> AppMainArgs() {
    // The pointers lead into the stored globals, so they hold until the next SetArgs.
    return {g_argc, g_argv.data()};
}

std::string AppTitle() {
    if (const CoreApp* app = CoreApp::instance())
        return app->name();
    return std::string(g_program.shortTitle);
}

std::string FindResourceFolder(const std::string& executable, int levels) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(executable).parent_path();
    // Step 0 is the executable's own folder, so levels + 1 folders are tried at most. From
    // build/<config>/src/apps/<program>/ the folder above build is reached at step 5, within the
    // limit of 6 that ResourceFolder passes.
    for (int i = 0; i <= levels && !dir.empty(); ++i) {
        const auto candidate = dir / "resources";
        if (std::filesystem::is_directory(candidate, ec))
            return candidate.string();
        // The root folder is its own parent; without this stop the remaining steps would test it
        // again.
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    return {};
}

// The search runs on the first call only; its result, even an empty one, is kept for the rest of
// the run.
std::string ResourceFolder() {
    // Installed: "resources" beside the executable. Build tree: the source
    // tree's "resources" a few folders above build/<config>/src/apps/<program>/.
    static const std::string folder = FindResourceFolder(GetExecutableFileName(), 6);
    return folder;
}

std::string GetAssetPath(std::string_view name) {
    const std::string folder = ResourceFolder();
    // Refusing "/" keeps the lookup directly inside the resource folder. A name such as ".."
    // passes here but fails the regular-file test below.
    if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos)
        return {};
    std::string path = folder + "/" + std::string(name);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string LoadResourceString(std::string_view name) {
    const std::string path = GetAssetPath(name);
    if (path.empty())
        return {};
    const std::string bytes = qv::file_to_string(path);
    return StringDecompress(
        ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Buffer LoadResourceBuffer(std::string_view name) {
    Buffer bytes;
    const std::string path = GetAssetPath(name);
    if (!path.empty())
        bytes.fromFile(path);
    return bytes;
}

namespace res {

Buffer Inter_VariableFont_slnt_wght_ttf;

void load_resources() {
    Inter_VariableFont_slnt_wght_ttf = LoadResourceBuffer("Inter-VariableFont_slnt,wght.ttf");
}

} // namespace res

std::string UserHomePath() {
    return Env("HOME");
}

std::string UserDataPath() {
    const std::string xdg = Env("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.empty() && xdg.front() == '/')
        return xdg;
    return UserHomePath() + "/.config";
}

std::string DesktopPath() {
    return UserHomePath() + "/Desktop";
}

std::string GetExecutableFileName() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string GetPluginFileName() {
    return GetExecutableFileName();
}

std::string GetOSDisplayString() {
    utsname info{};
    if (uname(&info) != 0)
        return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

std::uint64_t GetFreeDiskSpace(const std::string& path) {
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0)
        return 0;
    // f_bavail counts blocks of f_frsize bytes, so 1000 blocks of 4096 give 4096000. The cast
    // comes first so that the product is computed in 64 bits.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

void ShellOpen(const std::string& path) {
    SpawnProgram({"xdg-open", path}, true);
}

void Execute(const std::string& appPath, const std::string& document) {
    // An empty document is left out altogether; passing it on would hand the program an empty
    // first argument.
    if (document.empty())
        SpawnProgram({appPath}, false);
    else
        SpawnProgram({appPath, document}, false);
}

void SleepMs(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
