/*
 * Lets the program choose how device code warns the user and how it waits. Warnings go to the
 * handler, or to the debug log without one. Waiting goes to the pump if set; otherwise the main
 * thread keeps processing the application's events in short slices, and other threads just sleep.
 */
#include "midi/services/DeviceServices.h"

#include "core/app/CoreApp.h"
#include "core/app/Sleep.h"
#include "core/app/VDebug.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::mutex g_warningMutex;
WarningHandler g_warningHandler;
std::atomic<EventPump> g_eventPump{nullptr};

} // namespace

void SetWarningHandler(WarningHandler handler) {
    std::lock_guard lock(g_warningMutex);
    g_warningHandler = std::move(handler);
}

void ShowDeviceWarning(const std::string& text) {
    WarningHandler handler;
    {
        std::lock_guard lock(g_warningMutex);
        // Copied so that the handler runs unlocked and may itself set a handler or show a warning.
        handler = g_warningHandler;
    }
    if (handler)
        handler(text);
    else
        VDebug() << text;
}

void SetEventPump(EventPump pump) {
    g_eventPump.store(pump);
}

void RepeatProcessEvents(int ms) {
    using namespace std::chrono;
    if (EventPump pump = g_eventPump.load()) {
        pump(ms);
        return;
    }
    CoreApp* app = CoreApp::instance();
    if (!app || !app->isMainThread()) {
        SleepMs(ms);
        return;
    }
    const auto end = steady_clock::now() + milliseconds(ms);
    // Events are processed at least once, even for 0 ms.
    do {
        app->processAsioEvents();
        const auto left = duration_cast<milliseconds>(end - steady_clock::now());
        std::this_thread::sleep_for(std::clamp(left, milliseconds(0), milliseconds(20)));
    } while (steady_clock::now() < end);
}
