#pragma once

#include "core/graphics/Color.h"
#include "ui/painting/Font.h"

#include <string>
#include <string_view>
#include <vector>

// Small services of the operating system for the toolkit and the programs. Main thread; without
// an Application the platform's answers are empty (black, no text, 0).

// The system's version as major x 100 + minor. Fixed at 1100 here, so that everything that
// branches on it takes the current look.
int Mac_GetVersion();
// Whether a screen reader or similar assistive technology is in use: never here.
bool IsAccessibilityActive();

// The path of the named file among the program's resources; empty when there is none.
std::string Mac_GetResourcePath(std::string_view name);
// True exactly when the name's extension is "icns" (letter case counts).
bool IsIconResource(const std::string& name);

// The system's selection colour.
Color AccentColor();
// The families of all installed fonts.
std::vector<std::string> GetSystemFonts();
// The width of a regular vertical scroll bar.
int Mac_ScrollerWidth();
// Makes the font that of the native tool tips. Nothing here: GTK's tool tips take the desktop
// theme's font.
void Mac_ChangeDefaultFont(const ui::Font& font);

// Replaces the clipboard's content with the text (plain UTF-8).
void CopyToClipboard(const std::string& text);
// The clipboard's plain text; empty when it holds none.
std::string PasteFromClipboard();
