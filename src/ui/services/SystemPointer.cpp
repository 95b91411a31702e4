/*
 * Forwards pointer requests to the platform. The adapter holds no state: the warp test and the
 * grab pair look up CurrentServices at each call and, when that gives null, answer false or do
 * nothing.
 */
#include "ui/services/SystemPointer.h"

#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"

namespace ui {
namespace {

class PlatformPointer final : public PointerService {
public:
    Point position() override { return GetMousePos(); }
    Rect workArea(Point p) override { return GetWorkspaceRect(p); }
    bool canWarp() override {
        PlatformServices* services = CurrentServices();
        return services != nullptr && services->canWarpPointer();
    }
    void warp(Point p) override { MoveMouse(p); }
    void setVisible(bool visible) override { ShowMouse(visible); }
    void grab() override {
        if (PlatformServices* services = CurrentServices())
            services->grabPointer();
    }
    void release() override {
        if (PlatformServices* services = CurrentServices())
            services->releasePointer();
    }
};

} // namespace

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
PointerService& SystemPointer() {
    static PlatformPointer pointer;
    return pointer;
}

} // namespace ui
