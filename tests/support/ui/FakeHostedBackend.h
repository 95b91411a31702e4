#pragma once

#include "ui/platform/WindowBackend.h"

namespace ui {
class Window;
}

namespace kvtest {

class FakePlatform;
class FakeWindowBackend;

// The native half of a view-hosted window under the fake platform: a client area inside the
// view of another fake window. Its native window is the host's; sizing it changes only its own
// client size, which it reports to its window.
class FakeHostedBackend final : public ui::WindowBackend {
public:
    FakeHostedBackend(ui::Window& owner, FakePlatform& platform, WidgetId__* host);

    WindowId__* windowId() const override;
    WidgetId__* viewId() const override;
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }
    void activate() override {}
    bool isActive() const override;
    void focusView() override { ++viewFocused; }
    bool isMaximized() const override { return false; }
    void setTitle(std::string_view) override {}
    std::string title() const override { return {}; }
    void setRepresentedFile(const std::string&) override {}
    void setDocumentEdited(bool) override {}
    void removeTitleBar() override {}
    void setFixedSize(bool) override { fixedSizeAsked = true; }
    ui::Size clientSize() const override { return m_size; }
    ui::Size frameForClientSize(ui::Size client) const override { return client; }
    void setFrame(ui::Rect frame) override;
    void setTopLeft(ui::Point) override {}
    ui::Point clientOrigin() const override;
    void invalidateRect(ui::Rect) override { ++invalidations; }
    void invalidate() override { ++invalidations; }
    void displayNow() override {}

    // The fake window whose view hosts this one, or null.
    FakeWindowBackend* host() const;

    int invalidations = 0;
    int viewFocused = 0;
    bool fixedSizeAsked = false;

private:
    ui::Window& m_owner;
    FakePlatform& m_platform;
    WidgetId__* m_host;
    bool m_visible = false;
    ui::Size m_size;
};

} // namespace kvtest
