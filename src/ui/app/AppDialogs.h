#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <string>

// The dialogs the application object opens but the dialog library supplies: the information
// box, the about box and the appearance dialog. The dialog library installs them at start-up;
// until it does, an information goes to the debug output and the other two open nothing. Main
// thread only.

using InfoBoxHandler =
    std::function<void(const std::string& text, const std::string& title, WindowId__* parent)>;
using DialogHandler = std::function<void()>;

void SetInfoBoxHandler(InfoBoxHandler handler);
void SetAboutBoxHandler(DialogHandler handler);
void SetAppearanceDialogHandler(DialogHandler handler);

// A modal information box with an OK button.
void ShowInfoBox(const std::string& text, const std::string& title, WindowId__* parent);
void RunAboutBox();
void RunAppearanceDialog();
