/*
 * Connects the layout tree to real widgets and native controls: sizes are asked of them, and rects
 * and effective flags are handed to them. Each leaf owns its widget and uses it as its scaler. A
 * container's layout hangs below its item, so flags travel through the container to its contents.
 */
#include "ui/layout/LayoutLeaves.h"

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/NWidget.h"
#include "ui/windows/Window.h"

namespace ui {

WidgetItem::WidgetItem(Widget* widget) : LayoutItem(widget), m_widget(widget) {
    // This already reaches applyVisibility of this class, which uses m_widget, so the member must
    // be set by then.
    LayoutItem::setVisible(widget->isVisible());
    widget->setLayoutItem(this);
    widget->showWidget(isVisible());
    if (BoxLayout* own = widget->widgetLayout()) {
        own->setParent(this);
        // From here the tree owns the layout, so the widget must not delete it.
        appendChild(own);
    }
}

WidgetItem::~WidgetItem() {
    // The widget may hold pointers into its own layout, our child: it goes first.
    delete m_widget;
    m_widget = nullptr;
}

bool WidgetItem::isLeaf() const {
    return m_widget->widgetLayout() == nullptr;
}

int WidgetItem::defaultWidth() const {
    return m_widget->defaultWidth();
}

int WidgetItem::defaultHeight() const {
    return m_widget->defaultHeight();
}

void WidgetItem::setRect(Rect rect) {
    // Only the origin: the container's onResize gives its layout the size.
    if (BoxLayout* own = m_widget->widgetLayout())
        own->setOrigin({rect.x, rect.y});
    m_widget->setRect(rect);
}

void WidgetItem::applyVisibility(bool visible) {
    const bool shown = shownWith(visible);
    m_widget->showWidget(shown);
    // The contents get the combined value, so a hidden container hides them whatever their own
    // flags say.
    LayoutItem::applyVisibility(shown);
}

void WidgetItem::applyEnabling(bool enabled) {
    const bool on = enabledWith(enabled);
    m_widget->enableWidget(on);
    LayoutItem::applyEnabling(on);
}

NItem::NItem(NWidget* control) : LayoutItem(control), m_control(control) {
    control->setLayoutItem(this);
    LayoutItem::setVisible(control->isVisible());
}

NItem::~NItem() {
    delete m_control;
}

int NItem::defaultWidth() const {
    return m_control->defaultWidth();
}

int NItem::defaultHeight() const {
    return m_control->defaultHeight();
}

void NItem::setRect(Rect rect) {
    m_control->setRect(rect);
}

void NItem::applyVisibility(bool visible) {
    m_control->showNWidget(shownWith(visible));
}

void NItem::applyEnabling(bool enabled) {
    m_control->enableNWidget(enabledWith(enabled));
}

SpacerItem::SpacerItem(Window& window) : WidgetItem(new DrawableCtrl<Widget>(window, "")) {
    widget()->setTransparent(true);
    widget()->setTabStop(false);
}

DrawableCtrl<Widget>* SpacerItem::placeholder() const {
    // The cast holds because the constructor always creates this type.
    return static_cast<DrawableCtrl<Widget>*>(widget());
}

} // namespace ui
