#pragma once

#include <string>
#include <string_view>

namespace ui {

// The title a native window shows for the toolkit's title: "*" in front while its document is
// edited, and the folder of the file it represents (if any) after it in parentheses, the home
// folder written "~", as desktop editors show it: "*bank.slib (~/Sounds)". A new document's
// name (no folder in it) shows no folder.
std::string DocumentWindowTitle(std::string_view title, const std::string& representedFile,
                                bool edited);

} // namespace ui
