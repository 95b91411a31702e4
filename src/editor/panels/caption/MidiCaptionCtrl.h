#pragma once

#include "core/app/Liveness.h"
#include "ui/widgets/Widget.h"

#include <functional>
#include <vector>

class AbstractPanel;
class ITabRows;
class Panel;

// The caption strip of a panel: the title bar above a vertical panel, the lamp-like first cell
// of a horizontal one. On the rows of a tabbed panel it is the row's handle: a click selects
// rows (alone, a range with Shift, one by one with Control), a drag carries the selected rows to
// a new place, a right click asks the program for the panel's menu and a double click reports
// the panel. It keeps no selection of its own: it reads and changes its tabbed panel's. What it
// reports to the program is posted, and dropped when the strip (and with it its panel) has gone
// before it runs. Main thread only.
class MidiCaptionCtrl : public ui::Widget {
public:
    // A strip on the owner's window; the owner's parent panel is the tabbed panel when it is
    // one.
    explicit MidiCaptionCtrl(AbstractPanel* owner);
    ~MidiCaptionCtrl() override;

    AbstractPanel* owner() const { return m_owner; }
    // The tabbed panel whose selection the strip uses: the owner's parent panel when that is
    // one; null outside a tabbed panel.
    ITabRows* tabRows() const;
    AbstractPanel* tabPanel() const;
    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setCircle(bool circle);
    // A strip that may start a drag of rows (the section's "draggable").
    void setDraggable(bool draggable) { m_draggable = draggable; }
    bool isDraggable() const { return m_draggable; }
    // The last drop place found while dragging; -1 for none.
    int dropIndex() const { return m_dropIndex; }
    // The iterator indices of the rows the current (or last) drag took.
    const std::vector<int>& draggedRows() const { return m_draggedRows; }

    // Shows the drop marker in the gap above the row rect (below it for a place after the last
    // row); an empty rect removes it.
    void drawInsertionLine(ui::Rect rect);

    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    void onDragBegin(const MouseEvent& event) override;
    void onDragMove(const DragEvent& event) override;
    void onDragEnd() override;
    void onDrop(const DropEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // A row caption is one control high; a title bar a little higher, a fifth of that while it
    // has no text.
    int defaultHeight() const override;
    // The group role.
    int accessibilityId() const override { return 2; }

private:
    bool isRowCaption() const;
    // The owner as a panel of controls; null for a tabbed panel's own title bar.
    Panel* ownerPanel() const;
    void selectOnClick(int button, Panel* row);
    void removeOverlay();
    // Posts a report to the program, dropped when the strip has died before it runs.
    void post(std::function<void()> fn);

    AbstractPanel* m_owner;
    bool m_on = true;
    bool m_circle = false;
    bool m_draggable = false;
    int m_dropIndex = -1;
    std::vector<int> m_draggedRows;
    qv::liveness m_alive;
};
