#pragma once

#include "ui/windows/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// What the test windows did, shared so that it outlives them.
using Journal = std::shared_ptr<std::vector<std::string>>;

inline Journal NewJournal() {
    return std::make_shared<std::vector<std::string>>();
}

// A window that writes its life into a journal under its name and can refuse to close.
class TestWindow : public ui::Window {
public:
    TestWindow(std::string name, Journal journal, int type = ui::NormalWindow)
        : ui::Window(nullptr, type), m_name(std::move(name)), m_journal(std::move(journal)) {}
    ~TestWindow() override { note("deleted"); }

    void onInitWindow() override {
        ui::Window::onInitWindow();
        note("init");
    }
    bool onCloseWindow() override {
        note(allowClose ? "close" : "close refused");
        return allowClose;
    }
    void onInstanceData(const std::string& path) override { note("open " + path); }
    void onCommand(int id) override { note("command " + std::to_string(id)); }
    void onColorsChanged() override { note("colours"); }

    bool allowClose = true;

private:
    void note(const std::string& what) { m_journal->push_back(m_name + " " + what); }

    std::string m_name;
    Journal m_journal;
};

// A test window whose UI unit is 1, whatever fonts the test installed.
class UnitWindow : public TestWindow {
public:
    UnitWindow() : TestWindow("w", NewJournal()) {}
    float scaleUIX() const override { return 1.0f; }
};

} // namespace kvtest
