#pragma once

#include "core/app/Signal.h"
#include "editor/panels/caption/ITabRows.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/ITabOwner.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class IMidiCtrl;
struct LoadBounds;
class Panel;
class TabCtrl;
class XmlElement;
namespace ui {
class KeyboardState;
class VLayout;
} // namespace ui

// One section shown once per iterator index, as a stack of horizontal rows under a header row of
// column labels, with a tab strip below that switches the shown columns in every row at once.
// It keeps a selection of rows: a change made on the focused control of a selected row is
// replayed on the control at the same place of the other selected rows when that is the same
// item of the definitions, and a drag from a row's caption carries them all. The rows register
// with the hub themselves; the tabbed panel only forwards the traffic it is given. Main thread
// only.
class TabPanel : public AbstractPanel, public ITabRows, public ITabOwner {
public:
    explicit TabPanel(ui::Window& window);
    // The hub hears of the unload, and the rows leave it before anything of them goes.
    ~TabPanel() override;

    // Loading. A second load first removes the old rows (they leave the hub), their captions,
    // the header row and the tab strip.
    bool loadSection(const std::string& name, const Iter& iter,
                     const std::string& condition) override;
    // The same, the rows counted within the bounds of the load that builds this tabbed panel
    // inside another; null: within bounds of its own.
    bool loadSectionWithin(LoadBounds* bounds, const std::string& name, const Iter& iter,
                           const std::string& condition);
    // count rows of the one section, row i with the single index i; nothing without a title.
    void loadTabs(const std::string& title, const std::string& sectionName, int count,
                  const std::string& condition);
    void init(const std::string& title);
    // One row more, within the bounds of the load under way; nothing once the load stopped at
    // a cap.
    void addPanel(const XmlElement* element, const Iter& iter, const std::string& condition);
    void fit();
    void onLoad() override;

    // Geometry: the width in pixels of a row showing the tab; -1 counts only the columns of no
    // tab.
    int tabWidth(int tab) const;
    int defaultWidth() const override;
    DropPlace hitTest(ui::Point point) const override;

    // Tabs.
    void onTabChanged();
    void onTabClicked(int button);
    void onShow(bool shown) override;
    TabCtrl* tabStrip() const { return m_tabs; }
    Panel* headerRow() const { return m_header; }
    const std::string& sectionName() const { return m_sectionName; }

    // Selection.
    std::span<Panel* const> rows() const override { return m_rows; }
    std::span<Panel* const> selection() const override { return m_selection; }
    bool isPanelSelected(const Panel* row) const override;
    Panel* focusedRow() const override;
    void selectPanel(Panel* row) override;
    void unselectPanel(Panel* row);
    void toggleSelection(Panel* row) override;
    void clearSelection() override;
    void extendSelection(Panel* row) override;
    // The selected rows' indices in row order; without a selection the focused row's alone (-1
    // for none).
    std::vector<int> currentPanels() const;
    void changeSelectedPanels(IMidiCtrl* ctrl, int value, int index) override;
    std::weak_ptr<char> tabOwnerAlive() const override { return m_alive; }

    // Focus and keys.
    bool hasFocus() const override;
    // Into row index, staying in the focused column.
    void setFocus(int index) override;
    int selectFirstItem(int item, int rowIndex) override;
    void onKeyDown(const KeyEvent& event) override;
    bool processCtrlKey(int key, const ui::KeyboardState& modifiers);

    // The rows stop hearing the hub's traffic; they stay built.
    void leaveHub();

    // State passed to the rows.
    void setGrayed(bool grayed) override;
    void setDeleted(bool deleted) override;
    void onIterChanged(const Iter& iter) override;

    // IPanel: everything goes to every row, in row order.
    bool isEmpty() const override { return m_rows.empty(); }
    void MidiReceive() override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;

private:
    // Empties the panel for a load: the rows leave the hub, then the layout goes with everything
    // in it; a fresh header row waits for the first row.
    void clear();
    int indexOf(const Panel* row) const;
    // The position of the focused control in the focused row; -1 without a focused row.
    int focusedColumn() const;
    void repaintCaption(Panel* row) const;
    // The stored edit buffer handed to the rows, as if received.
    void replayDump();
    // Runs f on every row in order, stopping when a call destroyed the tabbed panel.
    template <class F>
    void forEachRow(F&& f) {
        const std::weak_ptr<char> alive = m_alive;
        const std::vector<Panel*> rows = m_rows;
        for (size_t i = 0; i < rows.size() && !alive.expired(); ++i)
            f(*rows[i]);
    }

    std::vector<Panel*> m_rows;
    std::vector<Panel*> m_selection;
    Panel* m_header;
    // The header row until the content column takes it.
    std::unique_ptr<Panel> m_headerOwned;
    TabCtrl* m_tabs = nullptr;
    ui::VLayout* m_column = nullptr;
    // The column and the tab strip until fit places them in the layout.
    std::unique_ptr<ui::VLayout> m_columnOwned;
    std::unique_ptr<TabCtrl> m_tabsOwned;
    std::string m_sectionName;
    // The bounds of the load under way; null between loads.
    LoadBounds* m_bounds = nullptr;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    Connector m_connections;
};
