#pragma once

#include <gtk/gtk.h>

#include <string>

namespace kvtest {

// The modal file chooser dialog on show; null while none is.
GtkFileChooser* RunningFileChooser();

// The file chooser that runs modally now, as a user sees it: ready once its folder is shown.

// True while a file chooser runs with its folder shown; false without one.
bool FileChooserReady();
// Points the running chooser at the path as a user does: a save chooser goes to the path's
// folder with the file name typed, an open chooser selects the file. Nothing without a chooser.
void PointFileChooserAt(const std::string& path);
// The path the running chooser gives if accepted now; empty without a chooser or a choice.
std::string FileChooserPath();
// Ends the running chooser with its accept button (Open, Save) or with Cancel.
void AnswerFileChooser(bool accept);

} // namespace kvtest
