#include "ui/widgets/NWidget.h"

#include "ui/layout/LayoutItem.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

NWidget::NWidget(Window& window) : m_window(&window) {}

NWidget::~NWidget() {
    m_window->priv().removeNWidget(this);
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
    return static_cast<int>(scaleUIX() * 90);
}

int NWidget::defaultHeight() const {
    return static_cast<int>(scaleUIX() * static_cast<float>(getMetric(Metrics(0))));
}

void NWidget::setRect(Rect rect) {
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
