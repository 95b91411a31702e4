/*
 * Gives a test throwaway folders and points the user's folder variables at them, putting the old
 * values back at the end.
 */
#include "support/TestApp.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kvtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvtest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {

// Tells an unset variable from an empty one, so that Restore can unset it again.
bool Save(const char* name, std::string& out) {
    const char* v = std::getenv(name);
    if (v)
        out = v;
    return v != nullptr;
}

void Restore(const char* name, bool had, const std::string& value) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

// Save writes into the old-value strings, so they must stay declared before the flags.
ScopedUserFolders::ScopedUserFolders()
    : m_hadConfig(Save("XDG_CONFIG_HOME", m_oldConfig)),
      m_hadRuntime(Save("XDG_RUNTIME_DIR", m_oldRuntime)) {
    setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
}

// The variables are restored before the member folders are removed.
ScopedUserFolders::~ScopedUserFolders() {
    Restore("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
    Restore("XDG_RUNTIME_DIR", m_hadRuntime, m_oldRuntime);
}

} // namespace kvtest
