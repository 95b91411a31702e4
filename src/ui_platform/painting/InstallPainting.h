#pragma once

// The one entry the program's start-up needs; it keeps GTK, cairo and pango out of the caller.

namespace ui {

// Installs the GTK painting services for the process (once; later calls do nothing) and
// registers the shipped font (res::Inter_VariableFont_slnt_wght_ttf, when loaded) with
// fontconfig, so that it is known before anything is measured or drawn. The start-up calls it
// before InitUIX and before any window or painter exists.
void InstallGtkPainting();

} // namespace ui
