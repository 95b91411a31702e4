#pragma once

#include "ui/input/Events.h"

namespace kvtest {

// A left-button event at the point in widget coordinates, truncated as the platform delivers it.
inline MouseEvent LeftAt(float x, float y) {
    MouseEvent event;
    event.button = 1;
    event.x = int(x);
    event.y = int(y);
    return event;
}

} // namespace kvtest
