/*
 * Switches the mouse cursor for busy periods and for resizing. The cursor shown before is not
 * remembered, so closing an active WaitCursor sets the arrow whatever preceded it.
 */
#include "ui/input/WaitCursor.h"

#include "ui/services/Pointer.h"

WaitCursor::WaitCursor(bool show) {
    if (show) {
        SetCursor(ui::MouseCursor::Wait);
        m_active = true;
    }
}

WaitCursor::~WaitCursor() {
    close();
}

void WaitCursor::close() {
    if (!m_active)
        return;
    SetCursor(ui::MouseCursor::Arrow);
    m_active = false;
}

void SetSizeCursor(ui::Direction direction) {
    SetCursor(direction == ui::Horizontal ? ui::MouseCursor::SizeHorizontal
                                          : ui::MouseCursor::SizeVertical);
}
