/*
 * Drives the application's queue from a test's own loop, either until a condition holds or for a
 * set time. The conditional pump is the plain wait with a poll put before each check, so both
 * share one deadline rule.
 */
#include "support/QueuePump.h"

#include "core/app/CoreAppPrivate.h"

#include <thread>
#include <utility>

namespace kvtest {

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    return WaitUntil(
        [&] {
            PumpOnce();
            return pred();
        },
        timeoutMs);
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (pred())
            return true;
        // Checked after pred, so even a timeout of 0 gives pred one look.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PumpFor(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        PumpOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    // Takes in what came due during the last sleep; PumpFor(0) therefore polls twice.
    PumpOnce();
}

void PumpOnce() {
    if (CoreApp* app = CoreApp::instance())
        app->processAsioEvents();
}

void WhenReady(std::function<bool()> ready, std::function<void()> act) {
    CoreApp* app = CoreApp::instance();
    if (app == nullptr)
        return;
    // At the next poll, not within this one: a poll runs whatever is posted while it runs.
    app->queue().deferToNextPoll([ready = std::move(ready), act = std::move(act)]() mutable {
        // Each miss hands both callbacks on to a new deferral, so act runs at most once.
        if (ready())
            act();
        else
            WhenReady(std::move(ready), std::move(act));
    });
}

} // namespace kvtest
