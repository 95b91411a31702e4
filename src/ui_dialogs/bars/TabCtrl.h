#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/layout/LayoutValues.h"
#include "ui/widgets/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TabCtrl;

// One tab of a TabCtrl: its text and id, where the last placing put it, and the outline and
// in-place editor rectangle of its last paint.
class TabCtrl_Item {
public:
    TabCtrl_Item(TabCtrl* owner, int id, std::string text);

    // True when the point (control coordinates) lies inside the outline of the last paint, by
    // the even-odd rule; never for a tab not yet painted.
    bool underMouse(ui::Point p) const;
    // Places the tab at x, its width scaled by shrink, as high as the control; returns how far
    // the next tab starts to the right (less than the width: neighbours overlap).
    int placeItem(int x, float shrink);
    // Paints the tab's shape and text and stores its outline and editor rectangle.
    void draw(ui::Painter& painter, Color lineColor);

    TabCtrl* owner;
    int id;
    std::string text;
    ui::Rect rect;
    std::vector<ui::Point> outline;
    // In window coordinates.
    ui::Rect editRect;
    bool selected = false;
    bool hovered = false;
    // The tab's own fill colour; empty for the theme's.
    std::function<Color()> tabColor;
};

// A self-drawn strip of tabs over a base line, one of them selected. The tabs are laid out from
// their texts and shrunk together when the strip is too narrow; their shapes and the strip's
// background come from the theme's tab painters. The selection changes by mouse, wheel, the
// Left and Right keys and the select operations; a tab can be renamed in place. An index that
// names no tab is ignored. Not a tab stop. Main thread only.
class TabCtrl : public ui::Widget {
public:
    // LineBelow: the base line runs along the bottom edge, the tabs stand on it; LineAbove:
    // along the top edge, the tabs hang from it.
    enum Direction : int { LineBelow = 0, LineAbove = 1 };

    TabCtrl(Direction direction, ui::Window& window);
    ~TabCtrl() override;

    // The selection was changed by the user or a select operation.
    qv::signal<> tabChanged;
    // A mouse button (1 left, 2 right, 4 middle) went down on a tab.
    qv::signal<int> tabClicked;
    // A double click anywhere on the control, with its button.
    qv::signal<int> tabDoubleClicked;
    // A context-menu click, emitted on a later pass of the event loop.
    qv::signal<> tabMenu;
    // An in-place edit ended with a new text for the tab of the index; the owner applies it.
    qv::signal<int, std::string> tabRenamed;

    // Appends a tab, unselected and unplaced; nothing is repainted.
    void addTab(const std::string& text, int id);
    void addTabs(const std::vector<std::string>& texts);
    // -1 for an index outside the tabs, else 0; moves the selection off or past the removed
    // tab, repaints and emits nothing. The other tabs keep their places.
    int removeTab(int index);
    // Removes every tab and the selection; repaints, emits nothing.
    void clear();
    // Selects the tab unless it is already selected or there is none of the index.
    void selectTab(int index);
    // Selects the first tab with the id, as selectTab does.
    void selectTabId(int id);
    // No tab is selected afterwards; repaints, emits nothing.
    void unselectTab();
    // The next (or previous) tab, wrapping around; nothing without tabs.
    void nextTab(bool backwards);
    // Replaces the tab's text and places all tabs again; no repaint.
    void setTabText(int index, const std::string& text);
    void setTabColor(int index, std::function<Color()> color);
    void setDrawBackground(bool draw);
    // The x of the first tab, taking effect at the next placing.
    void setOffset(ui::DynValue offset);
    void setTabMarginFactor(float factor) { m_tabMarginFactor = factor; }
    // Places all tabs from the offset, shrinking them together when they overrun the width.
    void updateTabSizes();
    // Opens an in-place editor over the selected tab with its text selected; nothing without
    // a selection. maxLength -1: no limit.
    void editSelectedTab(int maxLength);
    // The index of the tab under the point (control coordinates), the selected tab first;
    // -1 for none.
    int hitTest(ui::Point p) const;
    // The control's font at 0.95 of its size.
    ui::Font tabItemFont() const;
    // The base line's colour in the current theme.
    Color lineColor() const;

    int selectedIndex() const { return m_selected; }
    Direction direction() const { return m_direction; }
    int tabCount() const { return int(m_tabs.size()); }
    // The tab of the index; null when there is none.
    TabCtrl_Item* tab(int index) const;
    float tabMarginFactor() const { return m_tabMarginFactor; }
    bool drawsBackground() const { return m_drawBackground; }

    bool isOnPanel() const override { return m_drawBackground; }
    void onMouseLeave() override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    // A negative delta acts as the Right key, a positive one as the Left key.
    void onMouseWheel(const MouseEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    // Left and Right move the selection without wrapping; the event stays unhandled.
    void onKeyDown(const KeyEvent& event) override;
    void onResize(ui::Size size) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // 28 UI units with the line below, 22 with the line above.
    int defaultHeight() const override;
    int accessibilityId() const override { return 9; }
    std::string accessibilityName() const override;
    // The selected tab's text, "" without a selection.
    std::string accessibilityValue() const override;

private:
    // Makes the valid index the selected one and tells everyone.
    void changeSelection(int index);
    int placeAll(int start, float shrink);

    int m_selected = -1;
    Direction m_direction;
    std::vector<std::unique_ptr<TabCtrl_Item>> m_tabs;
    ui::DynValue m_offset;
    float m_tabMarginFactor = 1.0f;
    bool m_drawBackground = true;
};

// The even-odd rule: true when a ray from the point to the right crosses the closed polygon's
// edges an odd number of times.
bool PointInPolygon(const std::vector<ui::Point>& polygon, ui::Point p);
