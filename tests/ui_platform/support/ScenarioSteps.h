#pragma once

#include "support/x11/XWindows.h"
#include "ui/app/AppOperations.h"
#include "ui_platform/support/GtkTestApp.h"

#include <functional>

namespace kvtest {

// Runs the loop until done() or the watchdog fires; done()'s last answer.
inline bool RunUntil(const GtkTestApp& testApp, const std::function<bool()>& done) {
    AppRunModal([&] { return !done() && !testApp.timedOut(); });
    return done();
}

// Presses and releases the key through XTest, with the modifier held when one is given.
inline void PressKey(unsigned long keysym, unsigned long modifier = 0) {
    if (modifier != 0)
        FakeKey(modifier, true);
    FakeKey(keysym, true);
    FakeKey(keysym, false);
    if (modifier != 0)
        FakeKey(modifier, false);
}

} // namespace kvtest
