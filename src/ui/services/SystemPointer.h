#pragma once

#include "ui/platform/PointerService.h"

namespace ui {

// The pointer of the running Application's platform: GetMousePos, GetWorkspaceRect, MoveMouse
// and ShowMouse, and the platform services' warp test and grab. Without an Application the
// position is (0, 0), there is no work area and nothing moves.
PointerService& SystemPointer();

} // namespace ui
