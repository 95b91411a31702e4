#pragma once

#include "ui/platform/WindowId.h"

// The window that file prompts belong to: the active window, else the first main window, else
// null.
WindowId__* GetCurrentWindowId();
// The default owner of dialogs: the current main window (Application::currentMainWindow), or
// null.
WindowId__* GetCurrentMainWindowId();
