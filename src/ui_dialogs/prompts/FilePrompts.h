#pragma once

#include "ui/platform/WindowId.h"

#include <string>
#include <vector>

namespace ui {

// The file and folder prompts over the platform's panels, and the two openers over the
// launcher. Each prompt starts in the folder last chosen for its section (settings section
// "FileDialog", key "app" for the empty section) and stores the new choice there; a cancelled
// prompt returns an empty result and stores nothing. A null parent stands for the current
// window. Filters are filter texts ("Title (*.a;*.b)" items joined by "|"); trailing "|" are
// ignored. Main thread only.

std::string PromptFileOpen(const std::string& filter, const std::string& title,
                           const std::string& section, WindowId__* parent = nullptr);
// The chosen files in natural order.
std::vector<std::string> PromptFilesOpen(const std::string& filter, const std::string& title,
                                         const std::string& section, WindowId__* parent = nullptr);
// The chosen path, always ending in an extension of the filter (the first one is appended when
// the name has none of them). When that path exists the user is asked whether to replace it;
// declining keeps the panel open. A name holding a folder starts there, a bare name in the
// section's folder.
std::string PromptFileSave(const std::string& filter, const std::string& title,
                           const std::string& name, const std::string& section,
                           WindowId__* parent = nullptr);
std::string PromptDir(const std::string& title, const std::string& section,
                      WindowId__* parent = nullptr);

// Opens a web address (any text holding "http"), a mail address ("mailto:"), or an existing
// file or folder, with its default application, without waiting; a missing path gives the error
// box "File not found!" with its name, and an error box says so when xdg-open cannot be started.
// When xdg-open ends with a failure later (no program for the target), an error box naming the
// address or the file's whole path says so then.
void PromptShellOpen(const std::string& target);
// Opens the shipped file of the name (a program's manual) from the resource folder with its
// default application; a missing file gives the same error box with the name it was looked for
// under.
void PromptOpenResource(const std::string& name);
// Starts the program with the document as its argument (none for an empty document), without
// waiting; a missing program gives the error box "File not found!" with its name.
void PromptExecute(const std::string& program, const std::string& document);

// The name completed with the first extension when its own is none of the list (ignoring case);
// unchanged for an empty name or list.
std::string AddFirstExtension(const std::string& name, const std::vector<std::string>& extensions);

} // namespace ui
