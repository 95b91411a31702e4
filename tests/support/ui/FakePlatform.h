#pragma once

#include "ui/platform/MenuBackend.h"
#include "ui/platform/NativeViews.h"
#include "ui/platform/Platform.h"
#include "ui/platform/PlatformServices.h"
#include "ui/platform/WindowBackend.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

class FakePlatform;

// The native half of a window under the fake platform: a frame with a title bar of
// kTitleBarHeight points above the client area. It remembers what the toolkit asked of it,
// reports frame changes to its window as a native window would, and lets a test press its close
// button.
class FakeWindowBackend final : public ui::WindowBackend {
public:
    static constexpr float kTitleBarHeight = 20;

    FakeWindowBackend(ui::Window& owner, FakePlatform& platform, int type, WindowId__* parent);
    ~FakeWindowBackend() override;

    WindowId__* windowId() const override;
    WidgetId__* viewId() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return m_visible; }
    void activate() override;
    bool isActive() const override;
    void focusView() override;
    bool isMaximized() const override { return maximized; }
    void setTitle(std::string_view title) override { m_title = title; }
    std::string title() const override { return m_title; }
    void setRepresentedFile(const std::string& path) override { representedFile = path; }
    void setDocumentEdited(bool edited) override { documentEdited = edited; }
    void removeTitleBar() override { titleBarRemoved = true; }
    void setFixedSize(bool canMinimize) override;
    ui::Size clientSize() const override;
    ui::Size frameForClientSize(ui::Size client) const override;
    void setFrame(ui::Rect frame) override;
    void setTopLeft(ui::Point p) override;
    ui::Point clientOrigin() const override;
    void invalidateRect(ui::Rect rect) override { invalidRects.push_back(rect); }
    void invalidate() override { ++invalidations; }
    void displayNow() override { ++displays; }
    void setDialogMode(ui::DialogMode mode) override { dialogMode = mode; }
    ui::NWidget* focusedNWidget() const override { return focusedControl; }
    bool beginDrag(ui::Size imageSize, std::function<void(ui::Painter&)> draw,
                   ui::Point offset) override;
    void setShadow(bool shadow) override { hasShadow = shadow; }
    void showToolTipNow() override { ++toolTipRequests; }

    // The user presses the window's close button.
    void clickClose();
    // The native window is destroyed from outside (by another program or the system).
    void destroyFromOutside();
    ui::Window& owner() { return m_owner; }
    int type() const { return m_type; }
    WindowId__* parent() const { return m_parent; }
    ui::Rect frame() const { return m_frame; }

    int invalidations = 0;
    std::vector<ui::Rect> invalidRects;
    int displays = 0;
    int viewFocused = 0;
    // The native control whose view has the keyboard focus.
    ui::NWidget* focusedControl = nullptr;
    // Drags begun: the image size and offset, and the image's drawing; beginDrag's answer.
    struct Drag {
        ui::Size imageSize;
        ui::Point offset;
        std::function<void(ui::Painter&)> draw;
    };
    std::vector<Drag> drags;
    bool dragStarts = true;
    bool maximized = false;
    std::string representedFile;
    bool documentEdited = false;
    bool titleBarRemoved = false;
    bool resizable = true;
    bool minimizable = true;
    ui::DialogMode dialogMode = ui::DialogMode::None;
    bool hasShadow = false;
    int toolTipRequests = 0;

private:
    ui::Window& m_owner;
    FakePlatform& m_platform;
    int m_type;
    WindowId__* m_parent;
    bool m_visible = false;
    std::string m_title;
    ui::Rect m_frame;
};

// Services that answer what the test set and record what the toolkit did.
class FakeServices final : public ui::PlatformServices {
public:
    Color accentColor() override { return accent; }
    std::vector<std::string> systemFonts() override { return fonts; }
    int scrollerWidth() override { return scroller; }
    std::vector<ui::Screen> screens() override { return screenList; }
    int windowScreen(WindowId__* window) override;
    ui::Rect windowFrame(WindowId__* window) override;
    // What the test set for the view; (0, 0) for any other.
    ui::Point viewOrigin(WidgetId__* view) override;
    ui::Point pointerPosition() override { return pointer; }
    void warpPointer(ui::Point p) override { pointer = p; }
    void setPointerVisible(bool visible) override { pointerVisibility.push_back(visible); }
    void setCursor(ui::MouseCursor shape) override { cursors.push_back(shape); }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
    int keyboardState() override { return modifiers; }
    int mouseState() override { return buttons; }
    std::vector<std::pair<std::string, Color>> systemColors() override { return namedColors; }
    Color selectedMenuItemColor() override { return selectedMenuItem; }
    Color menuItemTextColor() override { return menuItemText; }
    std::string describeView(WidgetId__* view) override;
    // Records the argument vector; starts the program as the real platform does only when
    // startsPrograms is set, else answers that it started.
    bool launch(const std::vector<std::string>& args) override {
        launches.push_back(args);
        return !startsPrograms || ui::PlatformServices::launch(args);
    }
    // The same; a program that is not started ends when the test says: its report of a failure
    // is kept in watched, for the test to run on the main thread when it chooses, as the
    // launcher's reaper posts it there.
    bool launchWatched(const std::vector<std::string>& args,
                       std::function<void(int status)> failed) override {
        launches.push_back(args);
        if (startsPrograms)
            return ui::PlatformServices::launchWatched(args, std::move(failed));
        watched.push_back(std::move(failed));
        return true;
    }

    // The names owned on the session bus that the test set; none: no session bus.
    std::optional<bool> sessionBusNameOwned(const std::string& name) override {
        if (!sessionBusNames)
            return std::nullopt;
        return sessionBusNames->count(name) > 0;
    }

    Color accent = Color::fromRgb(0, 100, 220);
    std::vector<std::string> fonts;
    int scroller = 15;
    std::vector<ui::Screen> screenList;
    std::map<WindowId__*, int> windowScreens;
    std::map<WindowId__*, ui::Rect> windowFrames;
    std::map<WidgetId__*, ui::Point> viewOrigins;
    std::vector<std::pair<std::string, Color>> namedColors;
    Color selectedMenuItem = Color::fromRgb(0, 90, 200);
    Color menuItemText = Color::fromRgb(20, 20, 20);
    ui::Point pointer;
    std::vector<bool> pointerVisibility;
    std::vector<ui::MouseCursor> cursors;
    std::string clipboard;
    int modifiers = 0;
    int buttons = 0;
    std::vector<std::vector<std::string>> launches;
    std::vector<std::function<void(int status)>> watched;
    bool startsPrograms = false;
    std::optional<std::set<std::string>> sessionBusNames;
};

// A platform without a display for the portable toolkit's tests. Its main and modal loops poll
// the core queue about every millisecond and give up after loopLimitMs (setting loopTimedOut),
// so a test that never ends its loop fails instead of hanging. "Native events" are functions a
// test queues; dispatchEvent runs one.
class FakePlatform final : public ui::Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    void init() override;
    void shutdown() override;
    bool dispatchEvent() override;
    void runLoop() override;
    void stopLoop() override;
    void runModalLoop(const std::function<bool()>& running) override;
    bool isRunning() override { return otherInstanceRuns; }
    void passToInstance(const std::vector<std::string>& files) override;
    std::unique_ptr<ui::WindowBackend> createWindow(ui::Window& window, int type,
                                                    WindowId__* parent) override;
    // A FakeHostedBackend inside the host view.
    std::unique_ptr<ui::WindowBackend> createHostedWindow(ui::Window& window,
                                                          WidgetId__* host) override;
    ui::PlatformServices& services() override { return fakeServices; }
    std::unique_ptr<ui::MenuBackend> createMenu(ui::Menu& menu) override;
    std::unique_ptr<ui::EditViewBackend> createEditView(ui::NEdit& control) override;
    std::unique_ptr<ui::TextViewBackend> createTextView(ui::NTextEdit& control) override;
    std::unique_ptr<ui::CalendarViewBackend>
    createCalendarView(ui::NCalendarCtrl& control) override;
    std::unique_ptr<ui::TreeViewBackend> createTreeView(ui::NWidget& control,
                                                        ui::TreeViewModel& model) override;
    std::unique_ptr<ui::ListViewBackend> createListView(ui::NWidget& control,
                                                        ui::ListViewHost& host) override;

    // Menus: each build is counted; a pop-up gives what menuChoice gives (null without one).
    // Each close of an open pop-up by the program (a quit) is counted, for a menuChoice that
    // stands for a menu the user left open.
    int menuBuilds = 0;
    int menuCloses = 0;
    std::function<ui::Command*(ui::Menu&, std::optional<ui::Point>)> menuChoice;

    // The fake backend of a window.
    FakeWindowBackend& backend(const ui::Window& window) const;
    // The window that has the keyboard focus (null: none).
    FakeWindowBackend* keyWindow = nullptr;
    bool loopRunning() const { return m_running; }

    // What happened, in order: "init", "shutdown", "loop", "loop ended", "stop", "pass" and the
    // documents handed to another instance.
    std::shared_ptr<std::vector<std::string>> journal;
    FakeServices fakeServices;
    std::deque<std::function<void()>> nativeEvents;
    int dispatches = 0;
    int modalDepth = 0;
    bool otherInstanceRuns = false;
    int loopLimitMs = 10000;
    bool loopTimedOut = false;
    std::vector<FakeWindowBackend*> backends;

private:
    // One pass of a loop; false when the loop has run too long.
    bool loopPass(const std::chrono::steady_clock::time_point& start);

    bool m_running = false;
    bool m_stop = false;
};

} // namespace kvtest
