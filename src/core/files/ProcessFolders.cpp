#include "core/files/ProcessFolders.h"

#include "core/app/VDebug.h"
#include "core/files/QvFile.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The process id of a name of the form "<id>-<start time>"; 0 for any other name.
int PidOfFolderName(std::string_view name) {
    const size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() ||
        name.find_first_not_of("0123456789", dash + 1) != std::string_view::npos)
        return 0;
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

} // namespace

std::string ProcessFolderName(int pid) {
    const std::optional<std::string> stat =
        qv::read_file("/proc/" + std::to_string(pid) + "/stat", 4096);
    // The name in parentheses (field 2) may itself hold spaces and parentheses: the fields
    // counted from 3 begin after the last closing parenthesis.
    const size_t close = stat ? stat->rfind(')') : std::string::npos;
    if (close == std::string::npos)
        return {};
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field))
            return {};
    return std::to_string(pid) + "-" + field;
}

void RemoveEndedProcessFolders(const std::string& folder) {
    std::vector<std::string> ended;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const int pid = PidOfFolderName(name);
        std::error_code kindError;
        const std::filesystem::file_status kind = it->symlink_status(kindError);
        if (pid != 0 && !kindError && std::filesystem::is_directory(kind) &&
            ProcessFolderName(pid) != name)
            ended.push_back(it->path().string());
    }
    if (error)
        VDebug() << "Cannot list " << folder << ": " << error.message();
    for (const std::string& path : ended)
        RemoveFolderTree(path);
}

void RemoveFolderTree(const std::string& path) {
    // remove_all removes a link itself and never descends through one.
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        VDebug() << "Cannot remove " << path << ": " << error.message();
}
