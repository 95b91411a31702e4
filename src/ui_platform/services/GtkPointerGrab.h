#pragma once

#include <gdk/gdk.h>

namespace ui {

// The motion events that the program's own pointer warps cause. During a pointer grab a warp to
// another point than the pointer's notes the point in root coordinates; the first motion event
// at a noted point takes the note away and is not passed on. A few notes are kept at most, and
// the next grab starts without any: a warp whose event never came is forgotten in time.
void NoteWarp(GdkPoint root);
// True, once, for a motion event at a noted point.
bool TakeWarpEcho(double xRoot, double yRoot);

} // namespace ui
