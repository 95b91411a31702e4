#pragma once

#include "core/CoreApp.h"

// The application core for the network tests, with a pump for its queue.
// libcurl's process-wide set-up runs once, before the first test.
class NetTestApp {
public:
    NetTestApp();
    ~NetTestApp();

    // Runs everything posted to the main thread so far.
    void pump() { m_app.processAsioEvents(); }

private:
    CoreApp m_app{"KV Librarian"};
};
