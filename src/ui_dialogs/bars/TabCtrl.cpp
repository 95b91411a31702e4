/*
 * Keeps the tabs and the selected index, and places and paints the strip. m_selected and the
 * items' selected flags must change together; -1 stands for no selection. Selecting goes through
 * changeSelection, which emits tabChanged, while removing, clearing and unselecting stay silent.
 * Widths are computed on a resize or a text change, so after addTab the owner calls
 * updateTabSizes. Hit testing relies on outlines stored by painting.
 */
#include "ui_dialogs/bars/TabCtrl.h"

#include "core/text/Format.h"
#include "ui/painting/PaintStyle.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"

#include <algorithm>
#include <cmath>

TabCtrl::TabCtrl(Direction direction, ui::Window& window)
    : ui::Widget(window, ""), m_direction(direction) {
    setTabStop(false);
}

TabCtrl::~TabCtrl() = default;

// Takes any index, -1 included, so callers can look up m_selected without testing it first.
TabCtrl_Item* TabCtrl::tab(int index) const {
    if (index < 0 || index >= tabCount())
        return nullptr;
    return m_tabs[size_t(index)].get();
}

void TabCtrl::addTab(const std::string& text, int id) {
    m_tabs.push_back(std::make_unique<TabCtrl_Item>(this, id, text));
}

// All these tabs share id 0, so selectTabId(0) finds only the first of them; select the others by
// index.
void TabCtrl::addTabs(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        addTab(text, 0);
}

int TabCtrl::removeTab(int index) {
    TabCtrl_Item* removed = tab(index);
    if (removed == nullptr)
        return -1;
    // Worked out before the erase, while tabCount still includes the removed tab.
    const bool last = index == tabCount() - 1;
    m_tabs.erase(m_tabs.begin() + index);
    if (m_tabs.empty()) {
        m_selected = -1;
    } else if (index == m_selected) {
        // The tab after it takes its place; without one the tab before it.
        m_selected = last ? index - 1 : index;
        // The old flag went away with the erased item, so the successor needs its own.
        m_tabs[size_t(m_selected)]->selected = true;
    } else if (index < m_selected) {
        // The selected tab itself stays the same and only moves down one index: removing tab 1
        // while 3 is selected leaves 2. Its flag moves along with the item.
        --m_selected;
    }
    invalidate();
    return 0;
}

void TabCtrl::clear() {
    m_tabs.clear();
    m_selected = -1;
    invalidate();
}

// The index must be valid, as it is used unchecked; selectTab tests it first. tabChanged comes
// last, so handlers see the new selection.
void TabCtrl::changeSelection(int index) {
    if (TabCtrl_Item* old = tab(m_selected))
        old->selected = false;
    m_selected = index;
    m_tabs[size_t(index)]->selected = true;
    invalidate();
    accessibilityValueChanged();
    tabChanged();
}

void TabCtrl::selectTab(int index) {
    if (tab(index) != nullptr && index != m_selected)
        changeSelection(index);
}

void TabCtrl::selectTabId(int id) {
    const auto it = std::find_if(m_tabs.begin(), m_tabs.end(),
                                 [id](const auto& item) { return item->id == id; });
    if (it != m_tabs.end())
        selectTab(int(it - m_tabs.begin()));
}

void TabCtrl::unselectTab() {
    if (TabCtrl_Item* old = tab(m_selected))
        old->selected = false;
    m_selected = -1;
    invalidate();
}

void TabCtrl::nextTab(bool backwards) {
    const int count = tabCount();
    if (count == 0)
        return;
    // Adding count keeps the backward step from going negative: from tab 0 of 4 it gives 3 % 4 =
    // 3. Without a selection, forward gives tab 0.
    const int target = backwards ? (m_selected + count - 1) % count : (m_selected + 1) % count;
    if (target != m_selected)
        selectTab(target);
}

void TabCtrl::setTabText(int index, const std::string& text) {
    if (TabCtrl_Item* item = tab(index)) {
        item->text = text;
        updateTabSizes();
    }
}

void TabCtrl::setTabColor(int index, std::function<Color()> color) {
    if (TabCtrl_Item* item = tab(index))
        item->tabColor = std::move(color);
}

void TabCtrl::setDrawBackground(bool draw) {
    m_drawBackground = draw;
    invalidate();
}

void TabCtrl::setOffset(ui::DynValue offset) {
    m_offset = std::move(offset);
}

// Returns where a further tab would start, which is left of the last tab's right edge because
// neighbours overlap.
int TabCtrl::placeAll(int start, float shrink) {
    int x = start;
    for (const auto& item : m_tabs)
        x += item->placeItem(x, shrink);
    return x;
}

void TabCtrl::updateTabSizes() {
    const int start = m_offset.value(*this);
    // The first pass places the tabs at natural width to learn their total; a second pass follows
    // only on overrun. With start 10, end 410 and width 210 the factor is 200 / 400 = 0.5.
    const int end = placeAll(start, 1.0f);
    const int available = width();
    if (end > available && !m_tabs.empty())
        placeAll(start, float(available - start) / float(end - start));
}

ui::Font TabCtrl::tabItemFont() const {
    return font().adjustedf(0.95f);
}

int TabCtrl::hitTest(ui::Point p) const {
    // The selected tab is painted over its neighbours, so it wins where outlines overlap. The rest
    // are tried from the left, matching the paint order, in which the left tab covers the right
    // one.
    if (const TabCtrl_Item* selected = tab(m_selected); selected && selected->underMouse(p))
        return m_selected;
    for (int i = 0; i < tabCount(); ++i)
        if (m_tabs[size_t(i)]->underMouse(p))
            return i;
    return -1;
}

std::string TabCtrl::accessibilityName() const {
    return qv::sprintf("Tab with %d items", tabCount());
}

std::string TabCtrl::accessibilityValue() const {
    const TabCtrl_Item* selected = tab(m_selected);
    return selected != nullptr ? selected->text : std::string();
}

int TabCtrl::defaultHeight() const {
    return int(float(m_direction == LineBelow ? 28 : 22) * scaleUIX());
}

void TabCtrl::onResize(ui::Size) {
    updateTabSizes();
}

Color TabCtrl::lineColor() const {
    const ui::ColorSettings& cs = colorSettings();
    const int theme = ui::CurrentTheme();
    const bool plain = theme == ui::FlatTheme || theme == ui::RoundedTheme;
    Color c = (m_drawBackground ? cs.panelColor() : cs.controlColor()).brighter(0.667);
    if (!plain)
        c = c.brighter(0.85);
    // Only a line above in the flat or rounded theme is made translucent.
    if (m_direction == LineAbove && plain)
        c = ui::WithAlphaTimes(c, 0.2509804f);
    return c;
}

void TabCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    painter.clip(rect);
    if (m_drawBackground)
        colorSettings().drawTabBackground(painter, rect, m_direction == LineBelow);
    const Color line = lineColor();
    // From the right, so that each tab covers the overlap of its right neighbour.
    for (int i = tabCount() - 1; i >= 0; --i)
        if (i != m_selected)
            m_tabs[size_t(i)]->draw(painter, line);
    // The line is at least one pixel thick, and y is its centre: with height 28 and thickness 2, y
    // is 27 and the line fills the last two pixels.
    const float lw = std::max(std::floor(scaleUIX()), 1.0f);
    const float y = m_direction == LineBelow ? float(height()) - lw / 2 : lw / 2;
    painter.setColor(line);
    painter.drawLine({0, y}, {float(width()), y}, lw);
    // Painted after the base line, so that the selected tab's shape lies over it.
    if (TabCtrl_Item* selected = tab(m_selected))
        selected->draw(painter, line);
    painter.cancelClip();
}
