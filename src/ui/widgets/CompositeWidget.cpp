/*
 * Forwards a widget's size, visibility and default size to the layout it holds, so that the layout
 * can place the children. The layout is a plain pointer whose owner changes: the composite deletes
 * it only while it has no parent layout. BoxWidget adds a ready-made row and a painted box.
 */
#include "ui/widgets/CompositeWidget.h"

#include "ui/layout/BoxLayout.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

namespace ui {

CompositeWidget::CompositeWidget(Window& window)
    : Widget(std::make_unique<CompositeWidgetPrivate>(*this, window, "")) {
    setTransparent(true);
}

CompositeWidget::~CompositeWidget() {
    // A layout that no item adopted has no other owner.
    BoxLayout* layout = priv().layout;
    if (layout != nullptr && layout->parent() == nullptr)
        delete layout;
}

void CompositeWidget::onResize(Size size) {
    if (BoxLayout* layout = priv().layout)
        layout->resize(size);
}

void CompositeWidget::onShow(bool visible) {
    if (BoxLayout* layout = priv().layout)
        layout->setVisible(visible);
}

int CompositeWidget::defaultWidth() const {
    const BoxLayout* layout = priv().layout;
    return layout != nullptr ? layout->defaultWidth() : Widget::defaultWidth();
}

int CompositeWidget::defaultHeight() const {
    const BoxLayout* layout = priv().layout;
    return layout != nullptr ? layout->defaultHeight() : Widget::defaultHeight();
}

BoxLayout* CompositeWidget::widgetLayout() const {
    return priv().layout;
}

// Only stores the pointer: a layout set earlier is not deleted, and the new one gets its size at
// the next onResize.
void CompositeWidget::setWidgetLayout(BoxLayout* layout) {
    priv().layout = layout;
}

BoxWidget::BoxWidget(Window& window) : CompositeWidget(window) {
    // Reverses the base constructor's setting, since this container paints a surface of its own.
    setTransparent(false);
    auto* row = new HLayout(this);
    row->setMargins({2, 2, 2, 2});
    row->setSpacing(2);
    setWidgetLayout(row);
}

void BoxWidget::draw(Painter& p, Rect r) {
    const ColorSettings& cs = colorSettings();
    cs.drawBox(p, r, cs.controlColor(), std::nullopt, std::nullopt, isFocused(), isHovered(),
               isEnabled());
}

} // namespace ui
