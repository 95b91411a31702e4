#pragma once

#include "core/graphics/Geometry.h"

#include <gtk/gtk.h>

#include <optional>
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

// Where a user reaches the running chooser, for XTest: its X window, 0 without a chooser; the
// screen point in the middle of its name field (a save chooser's) and of its accept button (Open,
// Save) or its Cancel button, none when the chooser or the widget is not on the screen.
unsigned long FileChooserXid();
std::optional<ui::Point> FileChooserNameFieldCentre();
std::optional<ui::Point> FileChooserButtonCentre(bool accept);
// The screen point in the middle of the row that lists the file at the path in the running
// chooser's file list; none while the list shows no such row (the filter leaves it out, the
// folder is not loaded yet).
std::optional<ui::Point> FileChooserRowCentre(const std::string& path);

} // namespace kvtest
