#pragma once

#include "core/graphics/Geometry.h"

#include <span>

class Panel;

// The tabbed panel as the caption strips of its rows see it: its rows, the selection of rows it
// holds, the row that has the keyboard focus, and where a dragged row would drop. The strips
// make and change the selection with the mouse; the tabbed panel keeps it and repaints the
// strips of the rows whose state changes. Main thread only.
class ITabRows {
public:
    // The gap between two rows, in UI units; the drop marker lies in it.
    static constexpr int m_panel_spacing = 3;

    // Where a dragged row would drop: index i means before row i, the number of rows after the
    // last one, -1 nowhere; rect is the row found (or the place after the last row).
    struct DropPlace {
        int index = -1;
        ui::Rect rect;
    };

    virtual ~ITabRows() = default;

    // The row panels, top to bottom.
    virtual std::span<Panel* const> rows() const = 0;
    // The selected rows in the order they were selected, each once.
    virtual std::span<Panel* const> selection() const = 0;
    virtual bool isPanelSelected(const Panel* row) const = 0;
    // The first row holding the window's focus widget; null when none does.
    virtual Panel* focusedRow() const = 0;
    // Appends the row to the selection unless it is there already.
    virtual void selectPanel(Panel* row) = 0;
    // Removes a selected row, appends any other.
    virtual void toggleSelection(Panel* row) = 0;
    // Selects the rows from the focused row (the first row when none has the focus) to the
    // given one, after clearing the selection.
    virtual void extendSelection(Panel* row) = 0;
    virtual void clearSelection() = 0;
    // The drop place for a point in window coordinates.
    virtual DropPlace hitTest(ui::Point point) const = 0;
};
