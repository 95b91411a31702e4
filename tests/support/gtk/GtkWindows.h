#pragma once

#include "ui/platform/WindowId.h"

namespace kvtest {

// The X window of a toolkit window (realized) on the GTK layer.
unsigned long XidOf(WindowId__* window);

} // namespace kvtest
