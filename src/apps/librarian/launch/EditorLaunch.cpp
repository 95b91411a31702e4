#include "apps/librarian/launch/EditorLaunch.h"

#include "core/app/Processes.h"
#include "core/app/Startup.h"
#include "core/text/Format.h"
#include "midi/device/MidiDevice.h"
#include "ui/services/Processes.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <filesystem>
#include <optional>

std::string getEditorProcessName(MidiDevice* device) {
    return qv::sprintf("%s Editor", device ? device->modelName() : std::string("MIDI Device"));
}

std::string EditorProgramFolder() {
    return std::filesystem::path(GetExecutableFileName()).parent_path().string();
}

std::string EditorExecutablePath(const std::string& processName, const std::string& folder) {
    std::string file;
    for (const char c : processName) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        file += letterOrDigit ? char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) : '-';
    }
    return (std::filesystem::path(folder) / file).string();
}

namespace {

// The editor of this desktop session owns its application id on the session bus; only where no
// session bus can be reached does a process of the editor's name stand for it.
bool IsEditorRunning(const std::string& processName) {
    if (const std::optional<bool> owned =
            IsApplicationRunning(std::string(kEditorProgram.applicationId)))
        return *owned;
    return IsProcessRunning(processName);
}

} // namespace

void startEditor(MidiDevice* device, const std::string& path, bool onlyIfRunning,
                 const std::string& folder) {
    const std::string name = getEditorProcessName(device);
    if (onlyIfRunning && !IsEditorRunning(name))
        return;
    ui::PromptExecute(EditorExecutablePath(name, folder), path);
}
