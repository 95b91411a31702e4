#pragma once

#include "core/graphics/Geometry.h"

#include <gtk/gtk.h>

#include <functional>

namespace ui {

class Painter;
class Window;

// Makes the client area the drop target of its window: files (text/uri-list), plain text and
// the internal drags of the program ("qv.drag.data"), decided and performed by the portable
// drop rules. A file drop names only local files; one with none is refused. GTK looks for a
// drop site from the topmost widget under the pointer up through its parents, so site is a
// container holding the area and any layer above it; the drag's points are still given in the
// area's coordinates, and the area is the source of the internal drags.
void InstallDropTarget(GtkWidget* site, GtkWidget* area, Window& owner);

// Starts an internal drag from the client area with the image draw paints, held at the offset;
// the drag's moves over the program's windows, its end and its drop reach the drag source.
bool BeginInternalDrag(GtkWidget* area, Window& owner, Size imageSize,
                       const std::function<void(Painter&)>& draw, Point offset);

} // namespace ui
