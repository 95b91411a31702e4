#pragma once

#include "core/app/CoreApp.h"
#include "support/TestApp.h"

// The application core for the network tests, in private user folders, with a pump for its
// queue.
// libcurl's process-wide set-up runs once, before the first test.
class NetTestApp {
public:
    NetTestApp();
    ~NetTestApp();

    // Runs everything posted to the main thread so far.
    void pump() { m_app.processAsioEvents(); }

private:
    kvtest::ScopedUserFolders m_folders; // before the core, which reads its settings there
    CoreApp m_app{"KV Librarian"};
};
