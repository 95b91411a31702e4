#pragma once

#include <gtk/gtk.h>

namespace ui {

// The program's floating dialogs. Each stays above the active main window (it is transient for
// it, and a window manager keeps a transient utility window above its parent), is hidden while
// none of the program's windows is active, and is shown again, without taking the focus, once
// one of them is. Main thread only.

// The dialog floats from now on (a reference is held until it leaves).
void AddFloatingDialog(GtkWindow* dialog);
// The dialog floats no longer; nothing when it did not.
void RemoveFloatingDialog(GtkWindow* dialog);
// The toolkit hid the dialog itself: activation does not show it again.
void ForgetHiddenFloatingDialog(GtkWindow* dialog);
// One of the program's windows became active or stopped being active. The check runs once
// the focus changes of this moment have been handled, as the focus passes from one window to
// another in two steps.
void ProgramActivityChanged();

} // namespace ui
