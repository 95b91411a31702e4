#pragma once

#include "core/app/Signal.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "editor/controls/params/CommonInfo.h"
#include "editor/controls/params/ParamInfo.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/LoadBounds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class IMidiCtrl;
struct LabelInfo;
namespace ui {
class BoxLayout;
class HLayout;
class VLayout;
} // namespace ui

// A panel of parameter controls: it owns the controls of one section (through its layout),
// its nested panels and its tab titles; it hands the MIDI traffic the hub gives it to its
// controls, carries out what they report (value changes, the enabling and showing of other
// items, group requests, the group cache) and finds controls by title or id and nested panels
// by identity key. Main thread only; notices to the hub are posted.
class Panel : public AbstractPanel, public ICtrlPanel {
public:
    Panel(ui::Window& window, ui::Direction direction);
    // Clears the panel first: it unregisters before its controls go.
    ~Panel() override;

    // The records of an item element, read with the panel's metrics, tabs, device and address
    // base.
    CommonInfo readCommon(const XmlElement& element, const Iter& iter) const;
    ParamInfo readParam(const XmlElement& element, const Iter& iter) const;

    // Empties the panel for another load: the hub hears of the unload and stops routing to
    // it, then the controls, nested panels, caption strip and tabber are destroyed and the tab
    // titles, iterator and identity key emptied. Metrics, margins and connections stay.
    void clear();
    // Appends a control (owned from now on) to the controls and places its widget in box (the
    // root layout when null).
    void addControl(ui::BoxLayout* box, std::unique_ptr<IMidiCtrl> ctrl);
    // Appends a nested panel (already placed in the layout) to the sub-panels.
    void addSubPanel(AbstractPanel* panel);
    const std::vector<AbstractPanel*>& subPanels() const { return m_subPanels; }
    void addTabTitle(std::string title) { m_tabTitles.push_back(std::move(title)); }
    const std::vector<std::string>& tabTitles() const { return m_tabTitles; }
    // Finishes a loaded panel: the row goes into the layout, the panel registers with the hub
    // (a header row does not), the tabber goes below, a ghost panel's caption strip is hidden,
    // and a shown panel that has been placed places its layout again. One not placed yet (a
    // nested panel, a row, a new panel) is placed with the layout that takes it, so a load
    // measures nothing before the first layout.
    void fit();

    // Loads the section called name from the device's definitions; false (the panel left
    // cleared) when there is none.
    bool loadSection(const std::string& name, const Iter& iter,
                     const std::string& condition) override;
    // With a key, the first section inside name whose attribute key is value.
    bool loadSubsection(const std::string& name, const std::string& key, const std::string& value,
                        const Iter& iter, const std::string& condition);
    // Loads the given section element under the name.
    bool loadElement(const std::string& name, const XmlElement* element, const Iter& iter,
                     const std::string& condition);
    // The same, counted within the bounds of the load that builds this panel inside another
    // (a nested panel, a row of a tabbed panel); null: within bounds of its own.
    bool loadElementWithin(LoadBounds* bounds, const std::string& name, const XmlElement* element,
                           const Iter& iter, const std::string& condition);
    // Clears the panel and takes the iterator and the identity key of the section.
    void initPanel(const std::string& name, const Iter& iter);
    // Turns this horizontal panel into the labels over the columns of source, a row of a
    // tabbed panel.
    void loadAsHeader(const Panel& source);
    // A label from the record into box; on a horizontal panel only a separator is made.
    void createLabel(ui::BoxLayout* box, const LabelInfo& info);
    // The bold-or-plain title label some controls get in front of them, unless the item has
    // no title or asks for none.
    void createCaption(ui::BoxLayout* box, const XmlElement& element, const CommonInfo& common);

    // The metrics a "section" or "tab" element gives, in force while the overrider lives.
    class SectionOverrider {
    public:
        SectionOverrider(Panel& panel, const XmlElement& element);
        ~SectionOverrider();
        SectionOverrider(const SectionOverrider&) = delete;
        SectionOverrider& operator=(const SectionOverrider&) = delete;

        void store(const XmlElement& element, const std::string& name);
        void restore(const std::string& name);

    private:
        Panel& m_panel;
        std::vector<std::string> m_pushed;
    };
    // Tells the hub, then applies the rules of every check box.
    void onLoad() override;
    int selectFirstItem(int start, int panelIndex) override;
    int selectLastItem();
    int selectedItemIndex() const;
    void nextControl(bool forward);
    bool hasFocus() const override;
    void setFocus(int index) override;
    void onKey(int keyCode) override;
    void setDeleted(bool deleted) override;
    void onIterChanged(const Iter& iter) override;
    void selectTab(int tab);
    void showControl(IMidiCtrl* ctrl, bool visible);

    // IPanel.
    bool isEmpty() const override { return m_controls.empty(); }
    void setAddressItems(uint32_t address, const std::string& text) override;
    void MidiReceive() override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onSynthParamChanged(int param, int value) override;

    // ICtrlPanel.
    bool isGrayed() const override { return m_grayed; }
    void setGrayed(bool grayed) override;
    bool isPanelDeleted() const override { return m_deleted; }
    bool isGhost() const override { return AbstractPanel::isGhost(); }
    ui::Direction direction() const override { return AbstractPanel::direction(); }
    ICtrlPanel* enclosingPanel() const override;
    int spacingY() const override { return AbstractPanel::spacingY(); }
    BulkDump* editBufferDump() const override { return editBuffer(); }
    bool isOffline() const override { return offline(); }
    const Iter& iter() const override { return iterator(); }
    IPanel* hubPanel() override { return this; }
    std::span<IMidiCtrl* const> controls() const override { return m_controls; }
    void changeEnabling(IMidiCtrl* source) override;
    // The signal, then the hub's notice and (on a row of a tabbed panel) the replay on the
    // other selected rows, posted in that order; a post finds the panel cleared or gone and
    // does nothing.
    void onValueChanged(IMidiCtrl* ctrl, int value, int index) override;
    void requestGroup(int group) override;
    qv::signal<ParamInfo, int>& paramChangedSignal() override { return m_paramChanged; }
    // Shown by a panel dialog that runs modally.
    bool isInModalDialog() const override;
    // A panel dialog over the panel's window; address -1 gives it no address base.
    std::unique_ptr<ui::Dialog> createPanelDlg(const LaunchInfo& launch, int address,
                                               bool last) override;

    // Posts the hub's value-updated notice.
    void onValueUpdated(IMidiCtrl* ctrl, int value, int index) override;
    // Caches the values of the controls of the group (-1: all).
    void cacheGroup(int group) override;
    // Sends the cached values as parameter changes, in order; the cache stays.
    void restoreCache() override;
    // The values of the check boxes, edits, ranges (high, then low) and patch selectors.
    std::vector<int> getValues() const;
    void saveValues() { m_savedValues = getValues(); }
    bool isModified() const { return getValues() != m_savedValues; }
    void resetValues();
    // The hub hands every received message to the controls before the panel reads its dump.
    void readDump();

    int indexFromTitle(const std::string& title, int kind, int first) const;
    int indexFromId(const std::string& id, int kind, int first) const;
    IMidiCtrl* itemFromId(const std::string& id, int kind, int first) const;
    using ICtrlPanel::itemFromTitle;
    // The first sub-panel whose identity key is (begins with) the text; null for none.
    AbstractPanel* getPanel(const std::string& key) const;
    AbstractPanel* getPanelStartingWith(const std::string& prefix) const;
    // The widget of the last control; null for a panel without controls.
    ui::Widget* lastControlWidget() const;
    // The element of the definitions that the control at index was built from; null for one
    // added by hand or an index past the controls.
    const XmlElement* itemElement(size_t index) const;

    bool isHeaderRow() const { return m_headerRow; }
    void setHeaderRow(bool headerRow) { m_headerRow = headerRow; }
    int addressBase() const { return m_addressBase; }
    void setAddressBase(int base) { m_addressBase = base; }
    int currentTab() const { return m_currentTab; }
    ui::HLayout* rowLayout() const { return m_row; }
    void setRowLayout(ui::HLayout* row) { m_row = row; }

    qv::signal<IMidiCtrl*, int, int> valueChanged;

private:
    struct CacheEntry {
        IMidiCtrl* ctrl;
        std::vector<int> values;
    };
    // Appends a control to the list only; the caller places its widget.
    IMidiCtrl* appendControl(std::unique_ptr<IMidiCtrl> ctrl);
    // Whether "initially_hidden" or the last "show" rule that applied hides the control.
    bool hiddenByRules(const IMidiCtrl* ctrl) const;
    void setHiddenByRules(const IMidiCtrl* ctrl, bool hidden);
    // The layout a label or control goes into.
    ui::BoxLayout* targetBox(ui::VLayout* column, ui::HLayout* row);
    // False, and the load stopped with one debug line naming the section, past a cap.
    bool withinBounds(bool past, const char* what);
    // Builds one element of the definitions and its subtree, within the bounds of the load.
    // column is the current column (null inside a horizontal section), row the enclosing row
    // (null for a top-level section).
    void loadXmlElement(ui::VLayout*& column, ui::HLayout* row, const XmlElement* element,
                        const std::string& condition, const Iter& iter);
    void loadChildren(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                      const std::string& condition, const Iter& iter);
    void loadSectionElement(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                            const std::string& condition, const Iter& iter);
    void loadColumns(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                     const std::string& condition, const Iter& iter);
    void loadRepeat(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                    const std::string& condition, const Iter& iter);
    void loadNestedPanel(ui::BoxLayout* box, const XmlElement& element,
                         const std::string& condition, const Iter& iter);
    void loadItem(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                  const std::string& condition, const Iter& iter);
    void loadTabber(const XmlElement& element);
    void loadPiano();
    // The selector picked the index: the iterator's last level follows and the controls ask
    // for their values again.
    void selectIndex(int index);

    // Routes one call to every control, in order; stops when a call cleared the panel.
    template <class F>
    void forEachControl(F&& f) const {
        const std::weak_ptr<char> loaded = m_loaded;
        for (size_t i = 0; i < m_controls.size() && !loaded.expired(); ++i)
            f(*m_controls[i]);
    }
    // Posts fn, to run only while the panel holds the controls it holds now.
    void postWhileLoaded(std::function<void()> fn) const;

    qv::signal<ParamInfo, int> m_paramChanged;
    bool m_grayed = false;
    bool m_deleted = false;
    bool m_headerRow = false;
    int m_addressBase = -1;
    int m_currentTab = -1;
    std::vector<IMidiCtrl*> m_controls;
    // The element each control was built from, in control order.
    std::vector<const XmlElement*> m_itemElements;
    // The element being built while loading.
    const XmlElement* m_item = nullptr;
    // The controls the rules hide: a tab change keeps them hidden.
    std::vector<const IMidiCtrl*> m_hiddenByRules;
    std::vector<AbstractPanel*> m_subPanels;
    std::vector<std::string> m_tabTitles;
    ui::HLayout* m_row = nullptr;
    std::vector<int> m_savedValues;
    std::vector<CacheEntry> m_cache;
    // Renewed by clear and dropped with the panel: posted work checks it.
    std::shared_ptr<char> m_loaded = std::make_shared<char>();
    LoadBounds* m_bounds = nullptr;
    std::string m_loadingName;
    Connector m_selectorConnections;
};
