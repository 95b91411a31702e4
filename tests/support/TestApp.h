#pragma once

#include "core/app/CoreApp.h"

#include <memory>
#include <string>

namespace kvtest {

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Points the user's configuration folder ($XDG_CONFIG_HOME) and runtime folder
// ($XDG_RUNTIME_DIR) at fresh temporary folders while it lives, so that a test's
// CoreApp never reads or writes the real settings. Set up before any thread starts.
class ScopedUserFolders {
public:
    ScopedUserFolders();
    ~ScopedUserFolders();
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;
    const std::string& configHome() const { return m_config.path(); }
    const std::string& runtimeDir() const { return m_runtime.path(); }

private:
    TempDir m_config;
    TempDir m_runtime;
    std::string m_oldConfig;
    std::string m_oldRuntime;
    bool m_hadConfig;
    bool m_hadRuntime;
};

// A CoreApp over private user folders: the usual base of tests that need the
// event queue. Pump it with the functions of QueuePump.h.
class TestApp {
public:
    explicit TestApp(const std::string& name = "KV Librarian")
        : m_app(std::make_unique<CoreApp>(name)) {}
    CoreApp& app() { return *m_app; }
    const ScopedUserFolders& folders() const { return m_folders; }
    // Destroys the core now (writing its settings); a new one can be made with restart.
    void shutdown() { m_app.reset(); }
    void restart(const std::string& name = "KV Librarian") {
        m_app.reset();
        m_app = std::make_unique<CoreApp>(name);
    }

private:
    ScopedUserFolders m_folders;
    std::unique_ptr<CoreApp> m_app;
};

} // namespace kvtest
