/*
 * Maps serial numbers to live windows, so that posted work carries a number rather than a pointer
 * that could dangle. Only the post itself may happen on another thread; the map has no lock.
 */
#include "core/app/CoreApp.h"
#include "ui/windows/WindowPrivate.h"

#include <unordered_map>

namespace ui {
namespace {

// Main thread only: work from other threads reaches it through the queue.
std::unordered_map<uint64_t, Window*>& Registry() {
    static std::unordered_map<uint64_t, Window*> registry;
    return registry;
}

} // namespace

void RegisterLiveWindow(uint64_t serial, Window* window) {
    Registry()[serial] = window;
}

void UnregisterLiveWindow(uint64_t serial) {
    Registry().erase(serial);
}

Window* FindLiveWindow(uint64_t serial) {
    const auto it = Registry().find(serial);
    return it != Registry().end() ? it->second : nullptr;
}

void PostToLiveWindow(uint64_t serial, std::function<void(Window&)> work) {
    if (CoreApp* core = CoreApp::instance())
        core->post([serial, work = std::move(work)] {
            // The lookup happens when the work runs, so a window unregistered after the post is
            // not found.
            if (Window* window = FindLiveWindow(serial))
                work(*window);
        });
}

} // namespace ui
