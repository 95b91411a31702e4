/*
 * Runs windows, loops and menus without a real window system. Each fake window registers itself
 * with the platform, which holds the shared state: the list of backends, the one key window, and
 * the frames that the services report. Loops poll by calling the application's timer until they
 * are stopped or run out of time, and a journal records the order of startup, stop and shutdown.
 * Menus do not wait for input; the test supplies the choice as a function.
 */
#include "support/ui/FakePlatform.h"

#include "support/ui/FakeHostedBackend.h"

#include "ui/app/AppOperations.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace kvtest {

FakeWindowBackend::FakeWindowBackend(ui::Window& owner, FakePlatform& platform, int type,
                                     WindowId__* parent)
    : m_owner(owner), m_platform(platform), m_type(type), m_parent(parent) {
    // The list holds plain pointers and owns nothing, so the destructor must take this entry out
    // again.
    m_platform.backends.push_back(this);
}

FakeWindowBackend::~FakeWindowBackend() {
    // The window's id is its own address. A frame left behind could be reported for a later window
    // created at the same address.
    m_platform.fakeServices.windowFrames.erase(windowId());
    auto& list = m_platform.backends;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_platform.keyWindow == this)
        m_platform.keyWindow = nullptr;
}

WindowId__* FakeWindowBackend::windowId() const {
    return reinterpret_cast<WindowId__*>(const_cast<FakeWindowBackend*>(this));
}

WidgetId__* FakeWindowBackend::viewId() const {
    return reinterpret_cast<WidgetId__*>(const_cast<FakeWindowBackend*>(this));
}

void FakeWindowBackend::setFixedSize(bool canMinimize) {
    resizable = false;
    minimizable = canMinimize;
}

ui::Size FakeWindowBackend::clientSize() const {
    // A frame lower than the title bar gives a client height of zero, not a negative one.
    return {m_frame.width, std::max(m_frame.height - kTitleBarHeight, 0.0f)};
}

ui::Size FakeWindowBackend::frameForClientSize(ui::Size client) const {
    return {client.width, client.height + kTitleBarHeight};
}

void FakeWindowBackend::setFrame(ui::Rect frame) {
    const ui::Size before = clientSize();
    m_frame = frame;
    m_platform.fakeServices.windowFrames[windowId()] = frame;
    // The owner hears only of a changed client size, so a plain move is silent. The frame and the
    // services' copy are updated first, and the owner can read either during the call.
    if (clientSize() != before)
        m_owner.onNativeResize(clientSize());
}

void FakeWindowBackend::setTopLeft(ui::Point p) {
    setFrame({p.x, p.y, m_frame.width, m_frame.height});
}

ui::Point FakeWindowBackend::clientOrigin() const {
    return {m_frame.x, m_frame.y + kTitleBarHeight};
}

void FakeWindowBackend::setVisible(bool visible) {
    m_visible = visible;
    // A pop-up never takes the keyboard from its owner.
    if (visible && m_type != ui::PopupWindowType)
        m_platform.keyWindow = this;
    else if (m_platform.keyWindow == this)
        m_platform.keyWindow = nullptr;
}

void FakeWindowBackend::activate() {
    m_platform.keyWindow = this;
}

bool FakeWindowBackend::isActive() const {
    return m_platform.keyWindow == this;
}

void FakeWindowBackend::clickClose() {
    ui::Window_onCloseButton(&m_owner);
}

void FakeWindowBackend::destroyFromOutside() {
    m_visible = false;
    if (m_platform.keyWindow == this)
        m_platform.keyWindow = nullptr;
    // Told last, so the owner finds the window already hidden and inactive.
    m_owner.onNativeDestroyed();
}

int FakeServices::windowScreen(WindowId__* window) {
    const auto it = windowScreens.find(window);
    return it != windowScreens.end() ? it->second : -1;
}

ui::Rect FakeServices::windowFrame(WindowId__* window) {
    const auto it = windowFrames.find(window);
    return it != windowFrames.end() ? it->second : ui::Rect();
}

ui::Point FakeServices::viewOrigin(WidgetId__* view) {
    const auto it = viewOrigins.find(view);
    return it != viewOrigins.end() ? it->second : ui::Point();
}

std::string FakeServices::describeView(WidgetId__* view) {
    if (view == nullptr)
        return "no view";
    const ui::Point origin = viewOrigin(view);
    return "view at " + std::to_string(int(origin.x)) + "," + std::to_string(int(origin.y));
}

FakePlatform::FakePlatform() : journal(std::make_shared<std::vector<std::string>>()) {}

FakePlatform::~FakePlatform() = default;

void FakePlatform::init() {
    journal->push_back("init");
}

void FakePlatform::shutdown() {
    journal->push_back("shutdown");
}

bool FakePlatform::dispatchEvent() {
    ++dispatches;
    if (nativeEvents.empty())
        return false;
    // Taken off the queue before it runs, so an event that dispatches again or queues more does
    // not meet itself.
    auto event = std::move(nativeEvents.front());
    nativeEvents.pop_front();
    event();
    return true;
}

bool FakePlatform::loopPass(const std::chrono::steady_clock::time_point& start) {
    // The time limit keeps a loop whose end condition never comes from hanging the test run;
    // loopTimedOut tells that ending from a normal one.
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(loopLimitMs)) {
        loopTimedOut = true;
        return false;
    }
    AppOnAsioTimer();
    // The short sleep keeps a waiting loop from using a whole processor core.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FakePlatform::runLoop() {
    journal->push_back("loop");
    // Both flags are set before the launch callbacks. A stopLoop() call made inside them is
    // therefore accepted and kept, and the loop below ends without a pass.
    m_running = true;
    m_stop = false;
    AppWillFinishLaunching();
    AppDidFinishLaunching();
    const auto start = std::chrono::steady_clock::now();
    while (!m_stop && loopPass(start)) {
    }
    m_running = false;
    journal->push_back("loop ended");
}

void FakePlatform::stopLoop() {
    // A stop outside runLoop() is ignored and leaves no journal entry. Modal loops do not set
    // m_running; they end by their own condition.
    if (!m_running)
        return;
    journal->push_back("stop");
    m_stop = true;
}

void FakePlatform::passToInstance(const std::vector<std::string>& files) {
    std::string line = "pass";
    for (const std::string& file : files)
        line += " " + file;
    journal->push_back(line);
}

void FakePlatform::runModalLoop(const std::function<bool()>& running) {
    ++modalDepth;
    // Each nested loop measures its own time. The condition is tested before the first pass, so a
    // loop that is already finished never runs the timer.
    const auto start = std::chrono::steady_clock::now();
    while (running() && loopPass(start)) {
    }
    --modalDepth;
}

std::unique_ptr<ui::WindowBackend> FakePlatform::createWindow(ui::Window& window, int type,
                                                              WindowId__* parent) {
    return std::make_unique<FakeWindowBackend>(window, *this, type, parent);
}

std::unique_ptr<ui::WindowBackend> FakePlatform::createHostedWindow(ui::Window& window,
                                                                    WidgetId__* host) {
    return std::make_unique<FakeHostedBackend>(window, *this, host);
}

// Finds a window's backend by its owner's address. Hosted backends do not join this list, so a
// window made by createHostedWindow() throws here.
FakeWindowBackend& FakePlatform::backend(const ui::Window& window) const {
    for (FakeWindowBackend* b : backends)
        if (&b->owner() == &window)
            return *b;
    throw std::logic_error("the window has no fake backend");
}

namespace {

// Counts builds and closes on the platform, where tests can read them after the menu is gone.
class FakeMenuBackend final : public ui::MenuBackend {
public:
    FakeMenuBackend(FakePlatform& platform, ui::Menu& menu) : m_platform(platform), m_menu(menu) {}
    void build() override { ++m_platform.menuBuilds; }
    ui::Command* popup(std::optional<ui::Point> at) override {
        // Without a menuChoice function the pop-up returns null at once, as if nothing was picked.
        return m_platform.menuChoice ? m_platform.menuChoice(m_menu, at) : nullptr;
    }
    void close() override { ++m_platform.menuCloses; }

private:
    FakePlatform& m_platform;
    ui::Menu& m_menu;
};

} // namespace

std::unique_ptr<ui::MenuBackend> FakePlatform::createMenu(ui::Menu& menu) {
    return std::make_unique<FakeMenuBackend>(*this, menu);
}

} // namespace kvtest
