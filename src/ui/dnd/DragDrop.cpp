/*
 * Runs drags around one process-wide source. A DragSession records that source and turns its items
 * into images, and doDrag hands their drawing to the active window's backend. DragMoved and
 * DragEnded then report to the source widget, while DropOperationFor and PerformDrop settle what a
 * window takes. Files and text go to the window, an internal drop goes back to the source.
 */
#include "ui/dnd/DragDrop.h"

#include "ui/app/Application.h"
#include "ui/dnd/DropRules.h"
#include "ui/painting/Painter.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowPrivate.h"

#include <cmath>

namespace ui {
namespace {

// The items one below the other, from the top.
void DrawStacked(Painter& painter, const std::vector<Image>& items, Size itemSize) {
    for (size_t i = 0; i < items.size(); ++i)
        painter.drawImage(
            {0, itemSize.height * static_cast<float>(i), itemSize.width, itemSize.height}, items[i],
            1.0f);
}

} // namespace

AnyWidget& DragSourceWidget() {
    static AnyWidget source;
    return source;
}

DropOperation DropOperationFor(const Window& window, const DropOffer& offer) {
    switch (offer.kind) {
    case DropOffer::Files:
        return window.dragAcceptsFiles(offer.paths) ? DropOperation::Copy : DropOperation::None;
    case DropOffer::Text:
        return window.dragAcceptsText() ? DropOperation::Copy : DropOperation::None;
    case DropOffer::Internal:
    default:
        return DragSourceWidget().widget() != nullptr ? DropOperation::Move : DropOperation::None;
    }
}

bool PerformDrop(Window& window, const DropOffer& offer) {
    // The offer is judged again at the drop itself. For an internal drop this also ensures that
    // the source widget used below is not null.
    if (DropOperationFor(window, offer) == DropOperation::None)
        return false;
    // Opening the dropped files may run a nested loop.
    WindowHandlerScope scope(window);
    switch (offer.kind) {
    case DropOffer::Files:
        window.onDropFiles(offer.paths);
        return true;
    case DropOffer::Text:
        window.onDropText(DroppedTextOnOneLine(offer.text));
        return true;
    case DropOffer::Internal:
    default: {
        // The source decides what the drop means, whichever window the pointer is over.
        DropEvent event;
        event.source = DragSourceWidget();
        DragSourceWidget().widget()->onDrop(event);
        return event.handled;
    }
    }
}

void DragMoved(Point screenPoint) {
    Widget* source = DragSourceWidget().widget();
    if (source == nullptr)
        return;
    const Point at = source->fromScreen(screenPoint);
    DragEvent event;
    // Truncation goes toward zero, so -0.5 becomes 0 and -1.5 becomes -1.
    event.x = static_cast<int>(std::trunc(at.x));
    event.y = static_cast<int>(std::trunc(at.y));
    event.source = DragSourceWidget();
    source->onDragMove(event);
}

void DragEnded() {
    const AnyWidget source = DragSourceWidget();
    // Cleared before the handler runs, so that a source set from within onDragEnd is not wiped
    // afterwards; the local copy still names the old one.
    DragSourceWidget() = AnyWidget();
    Widget* widget = source.widget();
    if (widget == nullptr)
        return;
    Window* window = widget->parent();
    WidgetGuard guard(window->priv(), widget);
    widget->onDragEnd();
    // Another widget recorded here in the meantime keeps its place.
    if (window->priv().dragSource == widget)
        window->priv().dragSource = nullptr;
}

DragSession::DragSession(AnyWidget source, Size itemSize) : m_source(source), m_itemSize(itemSize) {
    DragSourceWidget() = source;
}

void DragSession::addItem(std::function<void(Painter&, Rect)> draw, Color background) {
    m_items.push_back(Mac_DrawOnImage(m_itemSize, std::move(draw), background));
}

Size DragSession::imageSize() const {
    // Three items of 100 by 20 give an image of 100 by 60.
    return {m_itemSize.width, m_itemSize.height * static_cast<float>(m_items.size())};
}

void DragSession::drawImage(Painter& painter) const {
    DrawStacked(painter, m_items, m_itemSize);
}

bool DragSession::doDrag(Point /*screenPoint*/, Point offset) {
    Application* app = Application::instance();
    Window* window = app != nullptr ? app->activeWindow() : nullptr;
    bool started = false;
    if (window != nullptr && !m_items.empty()) {
        // Taken before the items are moved out, since the height depends on their count.
        const Size size = imageSize();
        // The drag goes on after the session dies: the image keeps the items.
        auto items = std::make_shared<std::vector<Image>>(std::move(m_items));
        // A moved-from vector has no specified content; clearing it makes a second doDrag fail the
        // empty test above.
        m_items.clear();
        started = window->priv().backend->beginDrag(
            size,
            [items, itemSize = m_itemSize](Painter& painter) {
                DrawStacked(painter, *items, itemSize);
            },
            offset);
    }
    // After a failed start only this session's own source is withdrawn; a different one set
    // meanwhile stays.
    if (!started && DragSourceWidget() == m_source)
        DragSourceWidget() = AnyWidget();
    return started;
}

} // namespace ui
