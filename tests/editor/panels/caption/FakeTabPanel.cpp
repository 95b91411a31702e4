/*
 * Builds rows with real caption strips and answers the strips' calls from plain vectors. The
 * constructor fills m_rows, whose order gives each row its index. The selection calls change
 * m_selection alone, which keeps the order in which rows were picked, while the focus is asked of
 * the rows afresh each time. A hit test hands back the preset place and records the point.
 */
#include "FakeTabPanel.h"

#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/params/ItemInfos.h"
#include "ui/layout/BoxLayout.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <memory>

namespace kvtest {

// The caption strips' size: a row caption's width and height at a UI unit of 1.
constexpr float kStripWidth = 25;
constexpr float kRowHeight = 22;
// Rows lie this far apart, top to bottom, starting at the top of the window.
constexpr float kRowPitch = 25;

FakeTabPanel::FakeTabPanel(ui::Window& window, int count) : AbstractPanel(window, ui::Vertical) {
    for (int i = 0; i < count; ++i) {
        auto* row = new Panel(window, ui::Horizontal);
        rootLayout()->addFixed(row, ui::DynValue(int(kRowHeight)));
        row->setParentPanel(this);
        row->setIter(i);
        auto* strip = new MidiCaptionCtrl(row);
        strip->setText(std::to_string(i + 1));
        strip->setDraggable(true);
        row->rootLayout()->addFixed(strip, ui::DynValue(int(kRowHeight)));
        row->setCaptionStrip(strip);
        // Places the strip by hand so a test can work out its points: row 1's strip covers y 25 to
        // 47, which leaves 3 units free before row 2 starts at 50.
        strip->setRect({0, float(i) * kRowPitch, kStripWidth, kRowHeight});
        CheckInfo box;
        box.title = "On";
        // This check box is the row's first control, and focusRow relies on that when it takes
        // controls().front().
        row->addControl(nullptr, std::make_unique<MidiCheckBox>(window, row, box));
        m_rows.push_back(row);
    }
}

int FakeTabPanel::indexOf(const Panel* row) const {
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

std::vector<int> FakeTabPanel::selected() const {
    std::vector<int> out;
    for (const Panel* row : m_selection)
        out.push_back(indexOf(row));
    return out;
}

void FakeTabPanel::select(const std::vector<int>& rows) {
    m_selection.clear();
    for (int i : rows)
        m_selection.push_back(&row(i));
}

void FakeTabPanel::focusRow(int i) {
    if (i < 0) {
        parent()->setFocusWidget(nullptr);
        return;
    }
    row(i).controls().front()->widget()->setFocused();
}

int FakeTabPanel::focusedIndex() const {
    return indexOf(focusedRow());
}

bool FakeTabPanel::isPanelSelected(const Panel* row) const {
    return std::find(m_selection.begin(), m_selection.end(), row) != m_selection.end();
}

Panel* FakeTabPanel::focusedRow() const {
    for (Panel* row : m_rows)
        if (row->hasFocus())
            return row;
    return nullptr;
}

void FakeTabPanel::selectPanel(Panel* row) {
    if (!isPanelSelected(row))
        m_selection.push_back(row);
}

void FakeTabPanel::toggleSelection(Panel* row) {
    if (isPanelSelected(row))
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), row));
    else
        selectPanel(row);
}

// The focused row is the anchor, or row 0 when no row has the focus. Either end may come first:
// anchor 3 and row 1 select 1, 2, 3 in ascending order. The row must be one of m_rows.
void FakeTabPanel::extendSelection(Panel* row) {
    clearSelection();
    const int anchor = std::max(focusedIndex(), 0);
    const int to = indexOf(row);
    for (int i = std::min(anchor, to); i <= std::max(anchor, to); ++i)
        selectPanel(m_rows[size_t(i)]);
}

void FakeTabPanel::clearSelection() {
    m_selection.clear();
}

ITabRows::DropPlace FakeTabPanel::hitTest(ui::Point point) const {
    asked.push_back(point);
    return place;
}

} // namespace kvtest
