#pragma once

#include <gtk/gtk.h>
#include <string>

namespace ui {

// The pictures of an image file as a window's icon list: the file's picture (an icon file's
// largest) and, below its size, copies scaled to the sizes window managers and task bars pick
// from, smallest first, so that none has to scale the large one down itself. Null when the file
// is no picture. The caller frees the list with FreeIconList.
GList* LoadIconList(const std::string& path);
void FreeIconList(GList* icons);

} // namespace ui
