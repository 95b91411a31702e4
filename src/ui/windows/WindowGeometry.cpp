#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/painting/UiUnits.h"
#include "ui/services/Screens.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <cmath>

namespace ui {
namespace {

// The work area a window placed over its parent is kept in: that of the parent's screen, else
// its own.
Rect PlacementArea(WindowId__* parent, WindowId__* window) {
    return GetWorkspaceRect(parent != nullptr ? parent : window);
}

} // namespace

float Window::scaleUIX() const {
    return m_d->uiScale;
}

Rect Window::windowRect() const {
    return GetWindowRect(windowId());
}

Rect Window::normalRect() const {
    return m_d->normalRect.width > 0 ? m_d->normalRect : windowRect();
}

Size Window::clientSize() const {
    return m_d->backend->clientSize();
}

void Window::setWindowRect(Rect rect) {
    if (windowType() == ViewHostedWindow) {
        m_d->backend->setFrame({0, 0, rect.width, rect.height});
        return;
    }
    const Point corner = FixOffScreenPoint(windowId(), {rect.x, rect.y});
    m_d->backend->setFrame(Rect{corner.x, corner.y, rect.width, rect.height}.pixelized());
}

void Window::setWindowSize(Size size) {
    const Rect frame = windowRect();
    setWindowRect({frame.x, frame.y, size.width, size.height});
}

void Window::setWindowPos(Point p) {
    m_d->centredAt.reset();
    m_d->backend->setTopLeft(FixOffScreenPoint(windowId(), p));
    applyClientSize();
}

void Window::centerToParent() {
    // Sized first: a frame that grew after being centred would run past the work area's edge.
    applyClientSize();
    const Rect reference =
        m_d->parent != nullptr ? GetWindowRect(m_d->parent) : GetWorkspaceRect(windowId());
    const Rect frame = windowRect();
    const float x = reference.x + reference.width * 0.5f - frame.width * 0.5f;
    const float y =
        reference.y + reference.height * 0.5f - frame.height * 0.5f - std::trunc(scaleDPI() * 31);
    // A parent near the screen's edge would put part of the window off the screen.
    const Point inside =
        KeepInsideArea({x, y, frame.width, frame.height}, PlacementArea(m_d->parent, windowId()));
    m_d->backend->setTopLeft(FixOffScreenPoint(windowId(), inside));
    const Rect placed = windowRect();
    m_d->centredAt = Point{placed.x, placed.y};
    applyClientSize();
}

Point Window::fromScreen(Point p) const {
    const Point origin = m_d->backend->clientOrigin();
    return {p.x - origin.x, p.y - origin.y};
}

Rect Window::fromScreen(Rect r) const {
    const Point p = fromScreen(Point{r.x, r.y});
    return {p.x, p.y, r.width, r.height};
}

Point Window::toScreen(Point p) const {
    const Point origin = m_d->backend->clientOrigin();
    return {p.x + origin.x, p.y + origin.y};
}

Rect Window::toScreen(Rect r) const {
    const Point p = toScreen(Point{r.x, r.y});
    return {p.x, p.y, r.width, r.height};
}

void Window::setClientSize(std::function<Size()> size) {
    m_d->clientSize = std::move(size);
    applyClientSize();
}

void Window::setClientSize() {
    setClientSize([this]() -> Size {
        const BoxLayout* root = rootLayout();
        if (root == nullptr)
            return {};
        const int width = root->defaultWidth();
        return {static_cast<float>(width), static_cast<float>(root->defaultHeight())};
    });
}

void Window::setClientSize(Size size) {
    setClientSize([size] { return size; });
}

void Window::setClientSizeFixed(std::function<Size()> size) {
    setClientSize(std::move(size));
    if (windowType() != ViewHostedWindow)
        m_d->backend->setFixedSize(m_d->parent == nullptr);
}

void Window::setClientSizeFixed() {
    setClientSize();
    if (windowType() != ViewHostedWindow)
        m_d->backend->setFixedSize(m_d->parent == nullptr);
}

void Window::updateClientSize() {
    applyClientSize();
}

void Window::applyClientSize() {
    if (!m_d->clientSize)
        return;
    const Size frame = m_d->backend->frameForClientSize(m_d->clientSize());
    const Rect current = windowRect();
    Rect next{current.x, current.y, frame.width, frame.height};
    // A window the program centred and that still stands there stays, as it grows (a larger
    // font, a larger section), inside the work area of the screen it lies on, whichever screen
    // its parent is on by then. One the user moved keeps its corner, on any screen and partly
    // off it; only a corner off every screen comes back.
    const bool centred = m_d->centredAt == Point{current.x, current.y};
    const bool grows = next.width > current.width || next.height > current.height;
    if (centred && grows && windowType() != ViewHostedWindow) {
        const Point inside = KeepInsideArea(next, GetWorkspaceRect(windowId()));
        next.x = inside.x;
        next.y = inside.y;
    }
    setWindowRect(next);
    if (centred) {
        const Rect placed = windowRect();
        m_d->centredAt = Point{placed.x, placed.y};
    } else {
        m_d->centredAt.reset();
    }
}

float Window::fontUIX(const Font& font) const {
    return UIXScaleForFont(font, scaleDPI());
}

void Window::updateUIX() {
    const Application* app = Application::instance();
    m_d->uiScale = fontUIX(app != nullptr ? app->font() : Font());
    // Every size in UI units follows the scale.
    LayoutSizesChanged();
}

void Window::uixChanged() {
    updateUIX();
    applyClientSize();
    onRescale();
    rescaleContents();
}

void Window::rescaleContents() {
    LayoutSizesChanged();
    if (BoxLayout* root = rootLayout()) {
        root->visitWidgets([](AnyWidget any) {
            if (Widget* w = any.widget())
                w->onRescale();
            else if (NWidget* n = any.nwidget())
                n->onRescale();
        });
        root->reposition();
    }
    m_d->backend->invalidate();
}

void Window::onNativeResize(Size size) {
    if (BoxLayout* root = rootLayout())
        root->resize(size);
    onResize(size);
    m_d->backend->invalidate();
}

void Window::onNativeZoom(bool zoomed, Rect frameBefore) {
    m_d->normalRect = zoomed ? frameBefore : Rect();
}

} // namespace ui
