#pragma once

#include "core/graphics/Geometry.h"

// A scoped busy cursor: built with true it shows the wait cursor until close() or its end,
// which restore the arrow exactly once; built with false it never touches the cursor.
class WaitCursor {
public:
    explicit WaitCursor(bool show = true);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void close();

private:
    bool m_active = false;
};

// The resize cursor for a direction: left-right for horizontal, up-down for any other.
void SetSizeCursor(ui::Direction direction);
