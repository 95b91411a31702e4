#pragma once

#include "support/ScratchFolder.h"

#include <cstdlib>
#include <string>

// While it lives, PATH names one empty folder, so that no program found through it (xdg-open,
// the desktop's opener of files and web pages) can be started: a desktop without one.
class NoOpener {
public:
    NoOpener() {
        const char* path = std::getenv("PATH");
        m_had = path != nullptr;
        m_path = m_had ? path : "";
        ::setenv("PATH", m_empty.path().c_str(), 1);
    }
    ~NoOpener() {
        if (m_had)
            ::setenv("PATH", m_path.c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    NoOpener(const NoOpener&) = delete;
    NoOpener& operator=(const NoOpener&) = delete;

private:
    ScratchFolder m_empty;
    bool m_had = false;
    std::string m_path;
};
