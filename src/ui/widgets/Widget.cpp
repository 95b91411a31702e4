/*
 * Carries the shared behaviour of drawn widgets: the state sits in WidgetPrivate, while scale,
 * focus, hover, screen conversion and repainting are asked of the parent window. Setters that
 * affect layout or drawing store the new value first and then notify whoever depends on it.
 * Visibility and enabling take two steps: setVisible and setEnabled go to the layout item when
 * there is one, and showWidget and enableWidget change the flags themselves. The window must
 * outlive the widget, since destroying the widget reaches back into the window's list.
 */
#include "ui/widgets/Widget.h"

#include "ui/app/Application.h"
#include "ui/layout/LayoutItem.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/services/Pointer.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <algorithm>
#include <iterator>

namespace ui {

WidgetPrivate::WidgetPrivate(Widget& owner, Window& w, std::string t)
    : widget(&owner), window(&w), text(std::move(t)) {
    // The widget is still being built here and its m_d is not set yet, so nothing reached from
    // this call may use more than the pointer.
    window->priv().addWidget(widget);
}

WidgetPrivate::~WidgetPrivate() {
    window->priv().removeWidget(widget);
}

Widget::Widget(Window& window, const std::string& text)
    : m_d(std::make_unique<WidgetPrivate>(*this, window, text)) {}

Widget::Widget(std::unique_ptr<WidgetPrivate> d) : m_d(std::move(d)) {}

Widget::~Widget() = default;

int Widget::colorSettingsId() const {
    return parent()->colorSettingsId();
}

float Widget::scaleUIX() const {
    return m_font ? parent()->fontUIX(*m_font) : parent()->scaleUIX();
}

float Widget::scaleDPI() const {
    return parent()->scaleDPI();
}

void Widget::setText(const std::string& text) {
    d().text = text;
    LayoutSizesChanged();
    invalidate();
    accessibilityValueChanged();
}

void Widget::setOwnFont(std::optional<Font> font) {
    m_font = std::move(font);
    LayoutSizesChanged();
}

void Widget::onMouseLeave() {
    if (hasCursor())
        SetCursor(MouseCursor::Arrow);
}

int Widget::defaultWidth() const {
    // The cast cuts the fraction: at scale 1.25 the product 112.5 gives 112.
    return static_cast<int>(scaleUIX() * 90);
}

int Widget::defaultHeight() const {
    return static_cast<int>(scaleUIX() * static_cast<float>(getMetric(Metrics(0))));
}

std::string Widget::accessibilityName() const {
    std::string name = text();
    return name.empty() ? tip() : name;
}

Rect Widget::localRect() const {
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Widget::setRect(Rect rect) {
    // Stored first, so that onResize overrides already read the new geometry.
    d().rect = rect;
    parent()->priv().updateTip(this);
    onResize({rect.width, rect.height});
    if (isVisible())
        parent()->invalidateRect(rect);
}

void Widget::setPos(Point p) {
    // Only the origin changes: unlike setRect, this neither calls onResize nor repaints.
    d().rect.x = p.x;
    d().rect.y = p.y;
}

Point Widget::toScreen(Point p) const {
    // The widget's offset can be added after the conversion as long as the window's mapping is a
    // plain shift.
    const Point s = parent()->toScreen(p);
    return {s.x + d().rect.x, s.y + d().rect.y};
}

Rect Widget::toScreen(Rect r) const {
    const Point origin = toScreen(Point{r.x, r.y});
    return {origin.x, origin.y, r.width, r.height};
}

Point Widget::fromScreen(Point p) const {
    const Point c = parent()->fromScreen(p);
    return {c.x - d().rect.x, c.y - d().rect.y};
}

Rect Widget::fromScreen(Rect r) const {
    const Point origin = fromScreen(Point{r.x, r.y});
    return {origin.x, origin.y, r.width, r.height};
}

void Widget::invalidate() {
    parent()->invalidateRect(d().rect);
}

void Widget::redraw() {
    parent()->redrawRect(d().rect);
}

void Widget::setVisible(bool visible) {
    if (m_item != nullptr) {
        m_item->setVisible(visible);
        return;
    }
    showWidget(visible);
}

void Widget::setEnabled(bool enabled) {
    if (m_item != nullptr) {
        m_item->setEnabled(enabled);
        return;
    }
    enableWidget(enabled);
}

void Widget::showWidget(bool visible) {
    // An unchanged flag stops here, so onShow runs only on a real change.
    if (d().visible == visible)
        return;
    d().visible = visible;
    parent()->priv().updateTip(this);
    onShow(visible);
}

void Widget::enableWidget(bool enabled) {
    if (d().enabled == enabled)
        return;
    d().enabled = enabled;
    invalidate();
}

void Widget::setFocused() {
    if (isTabStop())
        parent()->setFocusWidget(this);
    else if (m_item != nullptr)
        m_item->focusNextItem(std::nullopt, true);
}

bool Widget::isFocused() const {
    return parent()->focusWidget() == this ||
           (m_item != nullptr && parent()->isItemFocused(m_item));
}

bool Widget::isHovered() const {
    return parent()->hoverWidget() == this ||
           (m_item != nullptr && parent()->isItemHovered(m_item));
}

bool Widget::isDragging() const {
    return parent()->dragWidget() == this;
}

int Widget::index() const {
    // The view skips holes, so the distance below counts listed widgets only.
    const WidgetList::View list = parent()->widgets();
    const auto it = std::find(list.begin(), list.end(), this);
    return it != list.end() ? static_cast<int>(std::distance(list.begin(), it)) : -1;
}

Font Widget::font() const {
    if (m_font)
        return *m_font;
    const Application* app = Application::instance();
    return app != nullptr ? app->font() : Font();
}

void Widget::setTip(const std::string& tip) {
    // The closure keeps its own copy of the text, so both overloads end in one function that tip()
    // calls at each query.
    d().tip = [tip] { return tip; };
}

void Widget::setTip(std::function<std::string()> tip) {
    d().tip = std::move(tip);
}

std::string Widget::tip() const {
    return d().tip ? d().tip() : std::string();
}

void Widget::setSteadyTip(const std::string& text, Point at) {
    parent()->showTip(text, at);
}

void Widget::showTip() {
    parent()->priv().backend->showToolTipNow();
}

std::string StripMnemonics(const std::string& text) {
    // The back() call below needs at least one character.
    if (text.empty())
        return text;
    std::string result;
    // Stops one short so that text[i + 1] exists. "A&&B" gives "A&B": the first '&' stays because
    // another follows, the second goes because 'B' follows.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] != '&' || text[i + 1] == '&')
            result += text[i];
    result += text.back();
    return result;
}

} // namespace ui
