/*
 * Ties native views to their controls through one map: registerView adds the entry, FindNWidget
 * reads it and the destructor removes it. Visibility and the enabled state go through the layout
 * item if one is set, otherwise straight to the view. Scales and colour settings come from the
 * window, which the destructor uses too, so the window must outlive the control.
 */
#include "ui/widgets/NWidget.h"

#include "ui/dnd/DropRules.h"
#include "ui/layout/LayoutItem.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <unordered_map>

namespace ui {
namespace {

// Native view to control, main thread only.
std::unordered_map<WidgetId__*, NWidget*>& Registry() {
    static std::unordered_map<WidgetId__*, NWidget*> registry;
    return registry;
}

} // namespace

NWidget* FindNWidget(WidgetId__* view) {
    const auto it = Registry().find(view);
    return it == Registry().end() ? nullptr : it->second;
}

void NWidget_destroyControlsOf(Window* window) {
    // Collected first, because a control deleted in onDestroy erases its registry entry, which
    // could invalidate the iterator of a loop still running over the map.
    std::vector<WidgetId__*> views;
    for (const auto& [view, control] : Registry())
        if (control->parent() == window)
            views.push_back(view);
    // A control's onDestroy may delete it and others: each is looked up again.
    for (WidgetId__* view : views)
        if (NWidget* control = FindNWidget(view); control != nullptr && control->parent() == window)
            control->onDestroy();
}

NWidget::NWidget(Window& window) : m_window(&window) {}

NWidget::~NWidget() {
    if (m_view != nullptr)
        Registry().erase(m_view);
    m_window->priv().removeNWidget(this);
}

void NWidget::registerView(WidgetId__* view) {
    // A control has one entry at most: without this, a replaced view would still lead to the
    // control, even after its death.
    if (m_view != nullptr)
        Registry().erase(m_view);
    m_view = view;
    Registry()[view] = this;
}

Color NWidget::defaultBackgroundColor() const {
    return colorSettings().controlColor();
}

void NWidget::setBackgroundColor(std::function<Color()> color) {
    m_background = std::move(color);
    updateBackground();
}

bool NWidget::dragAcceptsFiles(const std::vector<std::string>& paths) const {
    return AcceptsFileExtensions(m_extensions, paths, ExtensionCase::FoldAscii);
}

int NWidget::colorSettingsId() const {
    return m_window->colorSettingsId();
}

float NWidget::scaleUIX() const {
    return m_window->scaleUIX();
}

float NWidget::scaleDPI() const {
    return m_window->scaleDPI();
}

int NWidget::defaultWidth() const {
    // Truncated: at scale 1.25 the 90 units are 112.5 and give 112.
    return static_cast<int>(scaleUIX() * 90);
}

int NWidget::defaultHeight() const {
    return static_cast<int>(scaleUIX() * static_cast<float>(getMetric(Metrics(0))));
}

void NWidget::setFocused() {
    m_window->priv().onFocusGiven();
    focusView();
}

void NWidget::setRect(Rect rect) {
    // The override gets a reference to the local copy, so it can adjust the frame set next without
    // touching the caller's rectangle.
    onSetRect(rect);
    setViewFrame(rect);
}

void NWidget::setVisible(bool visible) {
    if (m_item != nullptr)
        m_item->setVisible(visible);
    else
        setViewVisible(visible);
}

void NWidget::setEnabled(bool enabled) {
    if (m_item != nullptr)
        m_item->setEnabled(enabled);
    else
        setViewEnabled(enabled);
}

} // namespace ui
