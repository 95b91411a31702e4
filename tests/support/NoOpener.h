#pragma once

#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// While it lives, PATH names one folder of the test's and nothing else.
class OnlyPath {
public:
    OnlyPath() {
        const char* path = std::getenv("PATH");
        m_had = path != nullptr;
        m_path = m_had ? path : "";
        ::setenv("PATH", m_folder.path().c_str(), 1);
    }
    ~OnlyPath() {
        if (m_had)
            ::setenv("PATH", m_path.c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    OnlyPath(const OnlyPath&) = delete;
    OnlyPath& operator=(const OnlyPath&) = delete;

    const ScratchFolder& folder() const { return m_folder; }

private:
    ScratchFolder m_folder;
    bool m_had = false;
    std::string m_path;
};

// While it lives, PATH names one empty folder, so that no program found through it (xdg-open,
// the desktop's opener of files and web pages) can be started: a desktop without one.
class NoOpener : public OnlyPath {};

// While it lives, the only program found through PATH is an xdg-open that finds no program for
// its target: it ends with status 3, as xdg-open does on a desktop without a viewer or browser.
// Given a gate (a named pipe), it first waits until some program opens the gate for writing, so
// that a test holds it running as long as it needs.
class FailingOpener : public OnlyPath {
public:
    explicit FailingOpener(const std::string& gate = {}) {
        const std::string script = folder() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << (gate.empty() ? "" : "read -r line < '" + gate + "'\n")
                              << "exit 3\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
};
