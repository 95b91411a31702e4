#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace ui {

// GTK window groups limit a modal window's grab to the windows of its group. Each main window
// has a group of its own, which the windows transient for it join, so that a sheet holds only
// its parent and the program's other main windows stay usable. A pop-up has a group of its own
// too, so that it keeps getting the mouse while a dialog runs. Main thread only.

// The main window starts a group of its own.
void GiveMainWindowItsOwnGroup(GtkWindow* window);
// The pop-up starts a group of its own.
void GivePopupItsOwnGroup(GtkWindow* popup);
// True for a main window's own GtkWindow.
bool IsMainWindow(GtkWindow* window);

// While it lives, an application-modal window's grab holds the program's main windows too,
// whatever their group: a hidden window of each main window's group (other than the modal
// window's) holds that group's grab, so that clicks, keys and close requests there go nowhere.
class GtkModalBlock {
public:
    explicit GtkModalBlock(GtkWindow* modal);
    ~GtkModalBlock();
    GtkModalBlock(const GtkModalBlock&) = delete;
    GtkModalBlock& operator=(const GtkModalBlock&) = delete;

private:
    std::vector<GtkWidget*> m_blockers;
};

} // namespace ui
