#pragma once

#include "editor/panels/caption/ITabRows.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/Panel.h"

#include <string>
#include <vector>

namespace kvtest {

// A tabbed panel as its rows' caption strips use it, in place of the one built later: rows of
// horizontal panels, row i with the iterator index i, a caption strip (draggable) and one check
// box that can take the focus. The selection follows the tabbed panel's rules; the drop place
// is whatever the test sets, and the points asked for are kept.
class FakeTabPanel : public AbstractPanel, public ITabRows {
public:
    FakeTabPanel(ui::Window& window, int rows);

    Panel& row(int i) const { return *m_rows.at(size_t(i)); }
    MidiCaptionCtrl& strip(int i) const { return *row(i).captionStrip(); }
    // The selected rows' indices, in selection order.
    std::vector<int> selected() const;
    // Selects the rows in the order given (the selection is emptied first).
    void select(const std::vector<int>& rows);
    // Gives the focus to row i's check box; -1 takes it away from every row.
    void focusRow(int i);
    int focusedIndex() const;

    std::span<Panel* const> rows() const override { return m_rows; }
    std::span<Panel* const> selection() const override { return m_selection; }
    bool isPanelSelected(const Panel* row) const override;
    Panel* focusedRow() const override;
    void selectPanel(Panel* row) override;
    void toggleSelection(Panel* row) override;
    void extendSelection(Panel* row) override;
    void clearSelection() override;
    DropPlace hitTest(ui::Point point) const override;

    bool loadSection(const std::string&, const Iter&, const std::string&) override { return false; }
    void onLoad() override {}
    int selectFirstItem(int, int) override { return -1; }
    void setGrayed(bool) override {}
    void setDeleted(bool) override {}
    bool hasFocus() const override { return focusedRow() != nullptr; }
    void setFocus(int index) override { focusRow(index); }
    bool isEmpty() const override { return m_rows.empty(); }

    DropPlace place;
    mutable std::vector<ui::Point> asked;

private:
    int indexOf(const Panel* row) const;

    std::vector<Panel*> m_rows;
    std::vector<Panel*> m_selection;
};

} // namespace kvtest
