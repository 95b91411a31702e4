#pragma once

#include "core/app/CoreApp.h"

#include <chrono>
#include <functional>

// Test stand-ins for the platform's poll timer: pump the CoreApp queue on the
// calling (main) thread as a plain loop would; and bounded waits.
namespace kvtest {

// How long a test gives an answer it expects (a reply, a dump, a worker's result): seconds,
// so that a loaded machine is never taken for a missing answer. Only a test whose answer is
// missing waits this long.
inline constexpr int kAnswerMs = 3000;

// Polls CoreApp::instance() until pred is true or timeoutMs pass; returns pred's
// last value. Sleeps about a millisecond between polls.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Waits until pred is true or timeoutMs pass, without pumping; returns pred's last value.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Polls for ms milliseconds, as the platform's poll timer would.
void PumpFor(int ms);

// Polls once.
void PumpOnce();

// Runs act once ready() holds, looked at once a poll from whatever loop polls the queue then (a
// modal dialog's, a chooser's, a test's pump): set up before the call that runs that loop.
// Main thread only.
void WhenReady(std::function<bool()> ready, std::function<void()> act);

} // namespace kvtest
