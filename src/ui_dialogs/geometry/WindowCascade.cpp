#include "ui_dialogs/geometry/WindowCascade.h"

#include "ui/services/Screens.h"
#include "ui/windows/Window.h"

namespace {

bool Fits(ui::Rect area, ui::Point corner, ui::Size frame) {
    return corner.x >= area.x && corner.y >= area.y &&
           corner.x + frame.width <= area.x + area.width &&
           corner.y + frame.height <= area.y + area.height;
}

} // namespace

ui::Point WindowCascade::next(ui::Rect workArea, ui::Size frame) {
    const ui::Point first{workArea.x + kStep, workArea.y + kStep};
    ui::Point corner = first;
    if (m_previous) {
        corner = {m_previous->x + kStep, m_previous->y + kStep};
        if (!Fits(workArea, corner, frame))
            corner = first;
    }
    m_previous = corner;
    return corner;
}

void Mac_CascadeWindow(ui::Window& window) {
    // The windows of the program share one cascade, as they share the screens.
    static WindowCascade cascade;
    const ui::Rect frame = window.windowRect();
    const ui::Rect area = GetWorkspaceRect(window.windowId());
    const ui::Point corner = cascade.next(area, {frame.width, frame.height});
    // A frame nearly as large as the area would run past its edges by a step or so.
    window.setWindowPos(KeepInsideArea({corner.x, corner.y, frame.width, frame.height}, area));
}
