#include "apps/librarian/launch/EditorLaunch.h"

#include "core/app/Processes.h"
#include "core/text/Format.h"
#include "midi/device/MidiDevice.h"
#include "ui/services/Processes.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <filesystem>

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

void startEditor(MidiDevice* device, const std::string& path, bool onlyIfRunning,
                 const std::string& folder) {
    const std::string name = getEditorProcessName(device);
    if (onlyIfRunning && !IsProcessRunning(name))
        return;
    ui::PromptExecute(EditorExecutablePath(name, folder), path);
}
