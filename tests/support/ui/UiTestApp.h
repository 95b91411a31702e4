#pragma once

#include "support/TestApp.h"
#include "support/ui/FakePlatform.h"
#include "ui/app/Application.h"

#include <memory>
#include <string>

namespace kvtest {

// An Application on the fake platform over private user folders: the base of the portable
// toolkit's tests. Its platform and services stay reachable for the test.
class UiTestApp {
public:
    explicit UiTestApp(const std::string& name = "KV Librarian");
    ~UiTestApp();
    UiTestApp(const UiTestApp&) = delete;
    UiTestApp& operator=(const UiTestApp&) = delete;

    Application& app() { return *m_app; }
    FakePlatform& platform() { return *m_platform; }
    FakeServices& services() { return m_platform->fakeServices; }
    // Destroys the Application now (the platform with it).
    void shutdown();

private:
    ScopedUserFolders m_folders;
    FakePlatform* m_platform;
    std::unique_ptr<Application> m_app;
};

} // namespace kvtest
