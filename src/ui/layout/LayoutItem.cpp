/*
 * Keeps the tree's shared state: own flags, scalers, children and rects. Flag changes run down
 * through applyVisibility and applyEnabling, while the effective state is found by climbing the
 * parent links, so a child's parent must be set before it is appended. Changes that can alter a
 * default size start a new revision, which makes Layout measure again on the next request; they
 * move nothing until setRect or reposition runs.
 */
#include "ui/layout/LayoutItem.h"

#include <algorithm>

namespace ui {

LayoutItem::~LayoutItem() {
    // In order, first to last, as the tree was built.
    for (auto& child : m_children)
        child.reset();
}

float LayoutItem::scaleUIX() const {
    return m_scaler != nullptr ? m_scaler->scaleUIX() : 1.0f;
}

float LayoutItem::scaleDPI() const {
    return m_scaler != nullptr ? m_scaler->scaleDPI() : 1.0f;
}

void LayoutItem::applyVisibility(bool visible) {
    for (auto& child : m_children)
        child->applyVisibility(visible);
}

void LayoutItem::applyEnabling(bool enabled) {
    for (auto& child : m_children)
        child->applyEnabling(enabled);
}

bool LayoutItem::hasVisibleLeaf() const {
    if (!m_visible)
        return false;
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const auto& child) { return child->hasVisibleLeaf(); });
}

void LayoutItem::setVisible(bool visible) {
    // Hidden items take no room: the layouts above measure again.
    if (visible != m_visible)
        LayoutSizesChanged();
    // The flag must be stored before it is passed on, because the leaves read it back through
    // isItemVisible. Showing an item under a hidden ancestor therefore leaves its widgets hidden,
    // and showing that ancestor later reveals only those whose own flags are set.
    m_visible = visible;
    applyVisibility(visible);
}

void LayoutItem::setGrow(Grow grow) {
    m_grow = std::move(grow);
    LayoutSizesChanged();
}

void LayoutItem::setScaler(const Scaler* scaler) {
    m_scaler = scaler;
    // A kept size is checked against its own layout's scale only, so the layouts above need the
    // new revision to notice this change.
    LayoutSizesChanged();
}

void LayoutItem::appendChild(LayoutItem* item) {
    m_children.emplace_back(item);
    LayoutSizesChanged();
}

bool LayoutItem::isItemVisible() const {
    for (const LayoutItem* item = this; item != nullptr; item = item->m_parent)
        if (!item->m_visible)
            return false;
    return true;
}

void LayoutItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    applyEnabling(enabled);
}

bool LayoutItem::isItemEnabled() const {
    for (const LayoutItem* item = this; item != nullptr; item = item->m_parent)
        if (!item->m_enabled)
            return false;
    return true;
}

bool LayoutItem::shownWith(bool visible) const {
    return visible && isItemVisible();
}

bool LayoutItem::enabledWith(bool enabled) const {
    return enabled && isItemEnabled();
}

std::vector<LayoutItem*> LayoutItem::visibleItems() const {
    std::vector<LayoutItem*> items;
    for (const auto& child : m_children)
        if (child->hasVisibleLeaf())
            items.push_back(child.get());
    return items;
}

// On success old is deleted, so item must be a different object, with its parent set by the
// caller. On false the caller still owns item.
bool LayoutItem::replaceChild(LayoutItem* old, LayoutItem* item) {
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [old](const auto& child) { return child.get() == old; });
    if (it == m_children.end())
        return false;
    it->reset(item);
    LayoutSizesChanged();
    return true;
}

int Layout::defaultWidth() const {
    return m_width.get(scaleUIX(), [this] { return measureWidth(); });
}

int Layout::defaultHeight() const {
    return m_height.get(scaleUIX(), [this] { return measureHeight(); });
}

void Layout::setMargins(Margins margins) {
    m_margins = margins;
    LayoutSizesChanged();
}

void Layout::setSpacing(int spacing) {
    m_spacing = spacing;
    LayoutSizesChanged();
}

void Layout::setRect(Rect rect) {
    // reposition takes no argument, so the new rect must be stored first.
    m_rect = rect;
    reposition();
}

// Each margin is truncated by itself: left and right margins of 5 units at scale 1.5 take 7 pixels
// each, so a width of 100 leaves 86, not 85. Nothing is clamped, and a width of 10 would give -4.
Rect Layout::localInnerRect() const {
    const float left = MarginPixels(m_margins.left, *this);
    const float top = MarginPixels(m_margins.top, *this);
    const float right = MarginPixels(m_margins.right, *this);
    const float bottom = MarginPixels(m_margins.bottom, *this);
    return {left, top, m_rect.width - left - right, m_rect.height - top - bottom};
}

Rect Layout::innerRect() const {
    Rect inner = localInnerRect();
    inner.x += m_rect.x;
    inner.y += m_rect.y;
    return inner;
}

void Layout::resize(Size size) {
    setRect({m_rect.x, m_rect.y, size.width, size.height});
}

} // namespace ui
