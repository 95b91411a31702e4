#pragma once

#include "core/app/CoreApp.h"

#include <chrono>
#include <functional>

// Test stand-ins for the platform's poll timer: pump the CoreApp queue on the
// calling (main) thread as a plain loop would.
namespace kvtest {

// Polls CoreApp::instance() until pred is true or timeoutMs pass; returns pred's
// last value. Sleeps about a millisecond between polls.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Polls for ms milliseconds, as the platform's poll timer would.
void PumpFor(int ms);

// Polls once.
void PumpOnce();

} // namespace kvtest
