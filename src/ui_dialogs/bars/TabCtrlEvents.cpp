/*
 * Turns mouse, wheel and key events into selection changes and signals, and runs the in-place
 * editor. Pointer events find their tab through hitTest. The wheel is translated into arrow keys,
 * so both share the limits in onKeyDown.
 */
#include "core/app/CoreApp.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/InlineEdit.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <optional>

namespace {

ui::Point PointOf(const MouseEvent& event) {
    return {float(event.x), float(event.y)};
}

} // namespace

void TabCtrl::onMouseLeave() {
    ui::Widget::onMouseLeave();
    for (const auto& item : m_tabs)
        item->hovered = false;
    invalidate();
}

void TabCtrl::onMouseMove(const MouseEvent& event) {
    const int hit = hitTest(PointOf(event));
    // A hit of -1 matches no index, so off the tabs every hover flag is cleared.
    for (int i = 0; i < tabCount(); ++i)
        m_tabs[size_t(i)]->hovered = i == hit;
    invalidate();
}

void TabCtrl::onMouseDown(const MouseEvent& event) {
    const int hit = hitTest(PointOf(event));
    if (hit < 0)
        return;
    // Any button selects the tab, and does so before tabClicked, whose handlers can therefore read
    // the clicked tab from selectedIndex.
    selectTab(hit);
    tabClicked(event.button);
}

void TabCtrl::onMouseDoubleClick(const MouseEvent& event) {
    tabDoubleClicked(event.button);
}

void TabCtrl::onMouseWheel(const MouseEvent& event) {
    if (event.delta < 0)
        onKeyDown(KeyEvent{false, false, ui::Key_Right, 1});
    else if (event.delta > 0)
        onKeyDown(KeyEvent{false, false, ui::Key_Left, 1});
}

void TabCtrl::onContextMenu(const MouseEvent&) {
    tabMenu.post();
}

void TabCtrl::onKeyDown(const KeyEvent& event) {
    // Left does nothing on the first tab or without a selection; Right without a selection goes
    // from -1 to tab 0.
    if (event.key == ui::Key_Left && m_selected >= 1)
        selectTab(m_selected - 1);
    else if (event.key == ui::Key_Right && m_selected + 1 < tabCount())
        selectTab(m_selected + 1);
}

void TabCtrl::editSelectedTab(int maxLength) {
    const TabCtrl_Item* item = tab(m_selected);
    if (item == nullptr)
        return;
    // The editor deletes itself when it closes; only its result is kept.
    auto* editor = new ui::InlineEdit(*parent(), item->editRect, item->text, true, maxLength);
    // The tab is looked up again when the result arrives, since the item may have been removed
    // meanwhile. An empty result or unchanged text emits nothing.
    connect(editor->resultSignal, [this](const std::optional<std::string>& result) {
        const TabCtrl_Item* edited = tab(m_selected);
        if (result && edited != nullptr && *result != edited->text)
            tabRenamed(m_selected, *result);
    });
}
