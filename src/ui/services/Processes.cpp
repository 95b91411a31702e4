/*
 * Finds programs by walking /proc or by asking the platform about the session bus, and starts a
 * program and waits for it. Setting a name and searching for one cut it to the same length, so a
 * long name still matches itself.
 */
#include "ui/services/Processes.h"

#include "core/app/Processes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>

namespace {

// The kernel keeps a process name of at most this many bytes.
constexpr std::size_t kProcessNameLimit = 15;

bool IsProcessFolder(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    // all_of is true for an empty range, hence the separate test for an empty name.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

// When the process has ended and its file cannot be read, the name stays empty, which never
// matches because IsProcessRunning refuses an empty name.
std::string ProcessName(const std::filesystem::path& folder) {
    std::ifstream in(folder / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

} // namespace

void SetProcessDisplayName(const std::string& name) {
    const std::string kept = name.substr(0, kProcessNameLimit);
    // PR_SET_NAME names the calling thread, while /proc/<pid>/comm shows the main thread's name,
    // so call this on the main thread.
    prctl(PR_SET_NAME, kept.c_str(), 0, 0, 0);
}

bool IsProcessRunning(const std::string& name) {
    if (name.empty())
        return false;
    const std::string wanted = name.substr(0, kProcessNameLimit);
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    // Processes come and go during the walk; an error only ends it.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (IsProcessFolder(*it) && ProcessName(it->path()) == wanted)
            return true;
    }
    return false;
}

std::optional<bool> ui::PlatformServices::sessionBusNameOwned(const std::string& /*name*/) {
    return std::nullopt;
}

std::optional<bool> IsApplicationRunning(const std::string& applicationId) {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->sessionBusNameOwned(applicationId) : std::nullopt;
}

int RunProcess(const std::string& path, const std::vector<std::string>& args) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnProgram(argv, true) < 0 ? -1 : 0;
}
