#pragma once

#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/windows/Window.h"

#include <functional>
#include <utility>

namespace kvtest {

// A delegate whose first main window (320 by 200, made by the factory, a plain window without
// one) runs the test's scenario from a posted function, that is from inside a poll of the
// queue, as the programs' own work runs.
class ScenarioDelegate : public ApplicationDelegate {
public:
    explicit ScenarioDelegate(std::function<void(ui::Window&)> scenario,
                              std::function<ui::Window*()> factory = {})
        : m_scenario(std::move(scenario)), m_factory(std::move(factory)) {}
    ui::Window* createWindow() override {
        ui::Window* window = m_factory ? m_factory() : new ui::Window();
        window->setWindowTitle("KV test");
        window->setClientSize(ui::Size{320, 200});
        Application::instance()->post([this, window] { m_scenario(*window); });
        return window;
    }

private:
    std::function<void(ui::Window&)> m_scenario;
    std::function<ui::Window*()> m_factory;
};

} // namespace kvtest
