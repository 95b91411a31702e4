/*
 * Asks for files and folders through the platform's panels, and opens files, web addresses and
 * programs outside the application. The prompts share one course: StartRequest() sets the parent
 * and title, StartFolder() supplies the path kept for the section, the panel runs, and
 * StoreChoice() keeps what was chosen. A cancelled panel and a missing panel service look the same
 * to the caller, an empty result. The opening functions show an error box when a file they are to
 * use does not exist.
 */
#include "ui_dialogs/prompts/FilePrompts.h"

#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "core/text/NaturalSorter.h"
#include "ui/app/Application.h"
#include "ui/platform/FilePanels.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentFilePanels.h"
#include "ui/services/CurrentServices.h"
#include "ui/services/Launcher.h"
#include "ui/windows/CurrentWindow.h"
#include "ui_dialogs/messages/MessageBoxes.h"

#include <algorithm>

namespace ui {

namespace {

// A request with the prompt's common start: the splash is gone, the parent is known.
FilePanelRequest StartRequest(const std::string& title, WindowId__* parent) {
    Application* app = Application::instance();
    if (app != nullptr)
        app->closeSplash();
    FilePanelRequest request;
    // Without a parent from the caller the panel belongs to the current window.
    request.parent = parent != nullptr ? parent : GetCurrentWindowId();
    request.title = title;
    return request;
}

std::string StartFolder(const std::string& section) {
    Application* app = Application::instance();
    return app != nullptr ? app->readFileDialogPath(section) : std::string();
}

void StoreChoice(const std::string& section, const std::string& path) {
    Application* app = Application::instance();
    // An empty path means nothing was chosen, and the section then keeps the path it had.
    if (app != nullptr && !path.empty())
        app->writeFileDialogPath(section, path);
}

std::string TrimFilter(std::string filter) {
    // Removes every closing bar, so "Songs|*.mid||" becomes "Songs|*.mid".
    while (!filter.empty() && filter.back() == '|')
        filter.pop_back();
    return filter;
}

std::vector<std::string> FilterExtensions(const std::string& filter) {
    const qv::vector<std::string> parsed = ParseFilter(TrimFilter(filter), false);
    return {parsed.begin(), parsed.end()};
}

// The panel's window is gone before the caller goes on.
void LetPanelClose(int ms) {
    Application::repeatProcessEvents(ms, true);
}

bool AskReplace(const std::string& path) {
    return yesNo(
        qv::sprintf("\"%s\" already exists.\n\nDo you want to replace it?", GetFileName(path)));
}

void FileNotFound(const std::string& path) {
    error(qv::sprintf("File not found!\n\n%s", GetCompactPath(path)));
}

} // namespace

// Leaves a name alone when it matches any of the extensions, and otherwise appends the first. With
// "mid" and "kar", "song" becomes "song.mid", "song.kar" stays, and "song.txt" becomes
// "song.txt.mid". An empty name stays empty, so a cancelled prompt does not turn into ".mid".
std::string AddFirstExtension(const std::string& name, const std::vector<std::string>& extensions) {
    if (name.empty() || extensions.empty() ||
        MatchesExtensions(name, qv::vector<std::string>(extensions.begin(), extensions.end())))
        return name;
    return name + "." + extensions.front();
}

std::string PromptFileOpen(const std::string& filter, const std::string& title,
                           const std::string& section, WindowId__* parent) {
    FilePanelRequest request = StartRequest(title, parent);
    request.folder = StartFolder(section);
    request.filter = TrimFilter(filter);
    FilePanels* panels = CurrentFilePanels();
    const std::string path = panels != nullptr ? panels->openFile(request) : std::string();
    LetPanelClose(20);
    StoreChoice(section, path);
    return path;
}

std::vector<std::string> PromptFilesOpen(const std::string& filter, const std::string& title,
                                         const std::string& section, WindowId__* parent) {
    FilePanelRequest request = StartRequest(title, parent);
    request.folder = StartFolder(section);
    request.filter = TrimFilter(filter);
    FilePanels* panels = CurrentFilePanels();
    std::vector<std::string> paths =
        panels != nullptr ? panels->openFiles(request) : std::vector<std::string>();
    LetPanelClose(20);
    // Taken before sorting, so the section remembers the first file in the panel's order, not in
    // the sorted one.
    if (!paths.empty())
        StoreChoice(section, paths.front());
    std::sort(paths.begin(), paths.end(), qv::detail::nat_sorter());
    return paths;
}

std::string PromptFileSave(const std::string& filter, const std::string& title,
                           const std::string& name, const std::string& section,
                           WindowId__* parent) {
    FilePanelRequest request = StartRequest(title, parent);
    const std::vector<std::string> extensions = FilterExtensions(filter);
    const std::string named = AddFirstExtension(name, extensions);
    // Without a suggested name only the folder is preset.
    if (named.empty()) {
        request.folder = StartFolder(section);
    } else {
        // A name without a folder goes into the section's folder.
        const std::string folder = GetParentPathRel(named);
        // With "/music" kept for the section, "take.mid" becomes "/music/take.mid", which is then
        // split into folder and name. A name that brings its own folder is used as it is.
        std::string start =
            folder.empty() || folder == "." ? StartFolder(section) + "/" + named : named;
        FixPath(start);
        request.folder = GetParentPath(start);
        request.name = GetFileName(start);
    }
    request.filter = TrimFilter(filter);
    // The callback holds its own copy of the extensions, so it does not depend on this function's
    // locals.
    request.complete = [extensions](const std::string& chosen) {
        return AddFirstExtension(chosen, extensions);
    };
    request.confirmReplace = AskReplace;
    FilePanels* panels = CurrentFilePanels();
    const std::string chosen = panels != nullptr ? panels->saveFile(request) : std::string();
    // Completing a second time changes nothing when the name already has a fitting extension, and
    // it covers a panel that returns the name as typed. The completed path is the one stored and
    // returned.
    const std::string path = AddFirstExtension(chosen, extensions);
    LetPanelClose(2);
    StoreChoice(section, path);
    return path;
}

std::string PromptDir(const std::string& title, const std::string& section, WindowId__* parent) {
    FilePanelRequest request = StartRequest(title, parent);
    request.folder = StartFolder(section);
    FilePanels* panels = CurrentFilePanels();
    const std::string path = panels != nullptr ? panels->chooseFolder(request) : std::string();
    StoreChoice(section, path);
    return path;
}

void PromptShellOpen(const std::string& target) {
    const bool address = target.find("http") != std::string::npos || target.starts_with("mailto:");
    // A web or mail address names nothing on the disk, so only other targets must exist as files.
    if (!address && !FileExists(target)) {
        FileNotFound(target);
        return;
    }
    // xdg-open ends with a failure when the desktop has no program for the target (no PDF
    // viewer, no browser): the whole path is named, so that the user can open it another way.
    const auto noProgram = [target] {
        error(
            qv::sprintf("Cannot open\n\n%s\n\nNo program on this computer could open it.", target));
    };
    // Two failures are told apart: false here means that the opener did not start, while noProgram
    // reports one that started and then failed. The callback owns a copy of the target, so it
    // stays valid after this function has returned.
    if (!OpenWithSystem(target, noProgram))
        error(qv::sprintf("Cannot open\n\n%s\n\nxdg-open, which opens files and web pages with "
                          "the desktop's programs, could not be started.",
                          address ? target : GetCompactPath(target)));
}

void PromptOpenResource(const std::string& name) {
    // The path it would have, not the asset lookup, which is empty for a missing file.
    const std::string folder = ResourceFolder();
    // Without a resource folder the bare name is tried. If the file is missing, PromptShellOpen()
    // names this path in its error box.
    PromptShellOpen(folder.empty() ? name : folder + "/" + name);
}

void PromptExecute(const std::string& program, const std::string& document) {
    // Only the program is checked; the document is handed on without a look at whether it exists.
    if (!FileExists(program)) {
        FileNotFound(program);
        return;
    }
    // An empty document starts the program without one, not with an empty argument.
    std::vector<std::string> args{program};
    if (!document.empty())
        args.push_back(document);
    if (PlatformServices* services = CurrentServices())
        services->launch(args);
}

} // namespace ui
