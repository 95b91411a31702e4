#pragma once

#include "ui/platform/NativeViews.h"
#include "ui/widgets/NWidget.h"

#include <memory>

namespace ui {

// A native control over one platform view (NativeViewBackend): the view operations of
// NWidget go to the view, which is entered in the registry once attached.
class NativeViewWidget : public NWidget {
public:
    explicit NativeViewWidget(Window& window) : NWidget(window) {}
    ~NativeViewWidget() override;

protected:
    // Takes the view (made by the platform for this control) and registers it.
    void attachView(std::unique_ptr<NativeViewBackend> view);
    NativeViewBackend& view() const { return *m_view; }

    void setViewFrame(Rect rect) override { m_view->setFrame(rect); }
    void setViewVisible(bool visible) override { m_view->setVisible(visible); }
    bool viewVisible() const override { return m_view->isVisible(); }
    void setViewEnabled(bool enabled) override { m_view->setEnabled(enabled); }
    bool viewEnabled() const override { return m_view->isEnabled(); }
    void focusView() override { m_view->focus(); }
    bool viewFocused() const override { return m_view->hasFocus(); }
    Rect viewFrame() const override { return m_view->frame(); }
    void invalidateView() override { m_view->invalidate(); }

private:
    std::unique_ptr<NativeViewBackend> m_view;
};

// The application's font (the default font without an application).
Font ApplicationFont();

} // namespace ui
