#pragma once

#include "ui/platform/WindowId.h"

#include <string>
#include <utility>
#include <vector>

namespace ui {

// Modal pickers over a list of texts. Main thread only; each returns when its dialog closes.
//
// The two multi-pickers remember, under the caller's name as the settings section, the tick of
// every entry by its position in the list (key "0", "1", ...; 1 ticked, 0 not; a missing key
// reads as the default tick), and their size under "ItemSelect.<name>" (300 x 300 UI units
// when nothing is stored). The ticks are written whichever way the dialog ends, so a
// cancelled picker still remembers what the user left ticked. Both run over the current main
// window.

// One text chosen from a drop-down list, the entry at the index selected first (none when the
// index names no entry). Empty on Cancel or when nothing was chosen. A null parent stands for
// the current main window.
std::string PromptItem(const std::string& title, const std::string& label,
                       std::vector<std::string> items, int selected, WindowId__* parent = nullptr);

// The indexes of the ticked entries of a flat check list, ascending; empty on Cancel.
std::vector<int> PromptItems(const std::string& icon, const std::vector<std::string>& items,
                             const std::string& title, const std::string& label, bool tick,
                             const std::string& name);

// The indexes of the ticked leaves of a check tree, ascending; empty on Cancel. Each pair is a
// "|"-separated folder path and the leaf's name; leaf i is pair i. The folders open expanded
// when there is one top-level node or at most 15 pairs.
std::vector<int> PromptPathItems(const std::string& icon,
                                 const std::vector<std::pair<std::string, std::string>>& items,
                                 const std::string& title, const std::string& label, bool tick,
                                 const std::string& name);

} // namespace ui
