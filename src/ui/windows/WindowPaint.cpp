/*
 * Paints a window in layers and asks the backend for repaints when its content, colours or layout
 * change. The widgets come from the root layout if there is one, else from the window's widget
 * list. Repaint requests from other threads are posted to the main thread, and a dismissed window
 * neither paints nor asks the backend for a repaint through them. The first layout set becomes the
 * owned root, and later ones are added inside it.
 */
#include "core/app/CoreApp.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {
namespace {

// Both extents positive and overlapping the dirty rect (strictly, on both axes).
bool NeedsPaint(const Rect& r, const Rect& dirty) {
    // Touching edges do not overlap: a widget from 0 to 10 is skipped for a dirty rect starting at
    // 10.
    return r.width > 0 && r.height > 0 && r.x < dirty.x + dirty.width && dirty.x < r.x + r.width &&
           r.y < dirty.y + dirty.height && dirty.y < r.y + r.height;
}

void DrawWidget(Painter& painter, Widget& w, const Rect& dirty) {
    const Rect r = w.rect();
    if (!NeedsPaint(r, dirty))
        return;
    // The widget draws with its own corner as origin; the opposite shift afterwards puts the
    // painter back for the next one.
    painter.translate(r.x, r.y);
    w.draw(painter, w.localRect());
    painter.translate(-r.x, -r.y);
}

// A parent before its children, later items over earlier ones.
void DrawItems(Painter& painter, const LayoutItem& item, const Rect& dirty) {
    for (LayoutItem* child : item.visibleItems()) {
        if (Widget* w = child->widget())
            DrawWidget(painter, *w, dirty);
        // Runs even when the parent was skipped, since each child's rect is tested on its own.
        DrawItems(painter, *child, dirty);
    }
}

// True also without a core: nothing could be posted then.
bool OnMainThread() {
    const CoreApp* core = CoreApp::instance();
    return core == nullptr || core->isMainThread();
}

} // namespace

void Window::paint(Rect dirty) {
    WindowPrivate& d = *m_d;
    if (d.dismissed)
        return;
    Painter& p = d.painter;
    p.beginDraw();
    // The layers go from back to front: background, the window's own drawing, widgets, overlay,
    // and the tip on top of them all.
    if (d.windowColor)
        p.fillRect(dirty, d.windowColor());
    const Size size = clientSize();
    draw(p, {0, 0, size.width, size.height});
    drawWidgets(dirty);
    if (d.overlay)
        d.overlay(p, dirty);
    d.tip.draw(p);
    p.endDraw();
}

void Window::drawWidgets(Rect dirty) {
    WindowPrivate& d = *m_d;
    // With a root layout, a widget outside its visible items is not drawn here.
    if (d.rootLayout) {
        DrawItems(d.painter, *d.rootLayout, dirty);
        return;
    }
    // The view steps over a widget that a draw takes down and leaves out one that a draw makes.
    for (Widget* w : d.widgets.items())
        if (w->isVisible())
            DrawWidget(d.painter, *w, dirty);
}

void Window::invalidateWindow(bool) {
    if (!OnMainThread()) {
        // Posted by serial rather than by pointer, since the window may be gone when the call
        // runs. The posted call then takes the main-thread path.
        PostToLiveWindow(m_d->serial, [](Window& w) { w.invalidateWindow(); });
        return;
    }
    if (!m_d->dismissed)
        m_d->backend->invalidate();
}

void Window::invalidateRect(Rect rect) {
    // Written as a negated test so that a NaN extent is turned away too.
    if (!(rect.width > 0 && rect.height > 0))
        return;
    if (!OnMainThread()) {
        PostToLiveWindow(m_d->serial, [rect](Window& w) { w.invalidateRect(rect); });
        return;
    }
    if (!m_d->dismissed)
        m_d->backend->invalidateRect(rect);
}

void Window::redrawRect(Rect rect) {
    invalidateRect(rect);
    m_d->backend->displayNow();
}

void Window::invalidateWidgets() {
    // Forgets the focus silently: no handler is called and no signal sent, so the widgets
    // themselves are not touched.
    m_d->focusWidget = nullptr;
    m_d->storedFocus.reset();
}

void Window::colorsChanged() {
    // The window's own handler comes before those of its widgets, which are reached through the
    // root layout.
    onColorsChanged();
    if (BoxLayout* root = rootLayout())
        root->visitWidgets([](AnyWidget any) {
            if (Widget* w = any.widget())
                w->onColorsChanged();
            else if (NWidget* n = any.nwidget())
                n->onColorsChanged();
        });
    m_d->backend->invalidate();
}

void Window::setWindowColor(std::function<Color()> color) {
    m_d->windowColor = std::move(color);
    m_d->backend->invalidate();
}

void Window::setOverlay(std::function<void(Painter&, Rect)> overlay) {
    // Clearing an overlay that is not set costs no repaint.
    if (!overlay && !m_d->overlay)
        return;
    m_d->overlay = std::move(overlay);
    m_d->backend->invalidate();
}

void Window::setWindowAnimation(WindowAnimation animation) {
    m_d->animation = animation;
}

WindowAnimation Window::windowAnimation() const {
    return m_d->animation;
}

void Window::setWidget(Widget* widget) {
    auto* layout = new VLayout(this);
    layout->addExpanded(new WidgetItem(widget), Stretch(1));
    setWindowLayout(layout);
}

void Window::setWindowLayout(BoxLayout* layout) {
    // The root takes ownership of the first layout. A later one shares the root's space with a
    // stretch of 1.
    if (!m_d->rootLayout)
        m_d->rootLayout.reset(layout);
    else
        m_d->rootLayout->addExpanded(layout, Stretch(1));
    // Names the layout set last, which is the root only after the first call. Tab and the item
    // selection work in this one.
    m_d->windowLayout = layout;
}

BoxLayout* Window::windowLayout() const {
    return m_d->windowLayout;
}

void Window::updateLayout() {
    if (!m_d->rootLayout)
        return;
    // Asked for after changes the layouts may not have seen: every default size is measured
    // again.
    LayoutSizesChanged();
    m_d->rootLayout->reposition();
    m_d->backend->invalidate();
}

BoxLayout* Window::rootLayout() const {
    return m_d->rootLayout.get();
}

} // namespace ui
