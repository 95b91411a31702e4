/*
 * Stacks several row panels built from one section, under a shared header and with an optional tab
 * strip. A load runs init, which clears the old content, then addPanel for each row, then fit,
 * which places the column and the strip, and last replayDump, which feeds the edit buffer to the
 * new rows. The first row is the model for the header, the tab titles and the widths. Widgets not
 * yet placed sit in owning pointers, while plain pointers keep reaching them after a layout has
 * taken over. Afterwards messages, tab changes and state changes are passed on to the rows.
 */
#include "editor/panels/tabs/TabPanel.h"

#include "core/app/CoreApp.h"
#include "core/app/VDebug.h"
#include "core/text/StringUtils.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/panel/LoadBounds.h"
#include "editor/panels/panel/Panel.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/hub/MidiApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Fixed metrics of the toolkit: the narrow column width and the caption height, in UI units.
constexpr int kNarrowColumnMetric = 10;
// A number that selects a toolkit metric, not a size; getMetric turns it into one.
constexpr int kCaptionHeightMetric = 8;
// Rows stop at a cap.
constexpr int kMaxRows = 1024;

} // namespace

TabPanel::TabPanel(ui::Window& window)
    : AbstractPanel(window, ui::Vertical), m_header(new Panel(window, ui::Horizontal)),
      m_headerOwned(m_header) {
    setMetric("colwidth", getMetric(ui::Scaler::Metrics(kNarrowColumnMetric)));
    const int caption = getMetric(ui::Scaler::Metrics(kCaptionHeightMetric));
    // The vertical margins follow the caption height and are truncated: a caption of 22 gives 0
    // and 7.
    adjustMargins(1, int(0.03 * caption), 1, int(0.35 * caption));
}

TabPanel::~TabPanel() {
    // Goes first, so that a menu callback still in the queue finds the panel gone.
    m_alive.reset();
    if (MidiApp* hub = theMidiApp())
        hub->onPanelUnload(this);
    // However the owner ends, no row may be routed to once its teardown has begun.
    leaveHub();
    m_connections.disconnectAll();
}

// Takes the rows out of the hub but keeps them in m_rows, so clear() calls this before it empties
// the list.
void TabPanel::leaveHub() {
    if (MidiApp* hub = theMidiApp())
        for (Panel* row : m_rows)
            hub->removePanel(row);
}

bool TabPanel::loadSection(const std::string& name, const Iter& iter,
                           const std::string& condition) {
    return loadSectionWithin(nullptr, name, iter, condition);
}

bool TabPanel::loadSectionWithin(LoadBounds* bounds, const std::string& name, const Iter& iter,
                                 const std::string& condition) {
    MidiDevice* dev = device();
    if (dev == nullptr || !dev->xml().m_root)
        return false;
    const XmlElement* section = dev->xml().m_root->findElement("section", "name", name);
    // The title serves as a second key when no section has the name.
    if (section == nullptr)
        section = dev->xml().m_root->findElement("section", "title", name);
    if (section == nullptr)
        return false;
    LoadBounds own;
    // A caller's bounds let nested loads count against one cap. Without them the local ones apply,
    // and m_bounds must be reset before they go out of scope.
    m_bounds = bounds != nullptr ? bounds : &own;
    m_sectionName = name;
    setFullIter(iter);
    // The key tells panels of one section apart by their iterator: "Part" with values 2 and 5
    // gives "Part|2|5".
    std::string key = name;
    for (int level = 0; level < iter.levels(); ++level)
        key.append(key.empty() ? "" : "|").append(std::to_string(iter.iterValue(level)));
    setIdentityKey(std::move(key));
    setSectionElement(section);
    // init reads "capwidth" from the section element, so that must be set before.
    init(calcTitle(*section, true));

    int count = section->intAttribute("tab_count");
    if (count > kMaxRows) {
        VDebug() << "Panel definitions: section \"" << name << "\" asks for " << count << " rows; "
                 << kMaxRows << " are built";
        count = kMaxRows;
    }
    // Without a count each child makes one row, with its position as iterator value. With a count
    // the first child is repeated: 3 gives rows with 0, 1 and 2, the offsets being applied as
    // well.
    if (count < 1) {
        int i = 0;
        for (const auto& child : section->m_children)
            addPanel(child.get(), Iter(iter, i++), condition);
    } else if (!section->m_children.empty()) {
        std::vector<int> offsets;
        for (const std::string& piece : qv::s_to_strings(section->attribute("iter_offsets"), ','))
            offsets.push_back(qv::stoi(piece));
        const XmlElement* first = section->m_children.front().get();
        for (int j = 0; j < count; ++j)
            addPanel(first, Iter(iter, j, offsets), condition);
    }
    fit();
    // From here on m_bounds would outlive the local bounds it may point to. The replay comes last
    // because the messages need finished rows to land in.
    m_bounds = nullptr;
    replayDump();
    return true;
}

void TabPanel::loadTabs(const std::string& title, const std::string& sectionName, int count,
                        const std::string& condition) {
    // An empty title leaves the panel's present content untouched.
    if (title.empty())
        return;
    LoadBounds own;
    m_bounds = &own;
    count = std::min(count, kMaxRows);
    m_sectionName = sectionName;
    setIdentityKey(sectionName);
    // The section may not be found. addPanel then skips each null element, and the panel ends up
    // with its caption and no rows.
    setSectionElement(findXmlSection(sectionName, "", ""));
    init(title);
    for (int i = 0; i < count; ++i)
        addPanel(sectionElement(), Iter(i), condition);
    fit();
    m_bounds = nullptr;
    replayDump();
}

// The order matters here. The hub is told while the rows still exist, and the connections are cut
// before the tab strip they belong to is destroyed.
void TabPanel::clear() {
    if (MidiApp* hub = theMidiApp())
        hub->onPanelUnload(this);
    leaveHub();
    m_connections.disconnectAll();
    m_rows.clear();
    m_selection.clear();
    m_tabsOwned.reset();
    m_tabs = nullptr;
    m_columnOwned.reset();
    m_column = nullptr;
    setCaptionStrip(nullptr);
    // The rows, their captions, the header row and the tab strip go with their layouts.
    clearLayout();
    // The window could otherwise keep pointing at a widget that was just destroyed.
    parent()->setHoverWidget(nullptr);
    // Once the header has been placed, its layout owned it and took it along, so m_header is dead
    // and a new one is made. A header that was not placed is still owned here and is used again.
    if (!m_headerOwned) {
        m_header = new Panel(*parent(), ui::Horizontal);
        m_headerOwned.reset(m_header);
    }
}

void TabPanel::init(const std::string& title) {
    clear();
    int width = 0;
    // An absent or non-positive width keeps the caption width already set.
    if (sectionElement() != nullptr && sectionElement()->intAttribute_if("capwidth", width) &&
        width > 0)
        setCaptionWidth(width);
    setPanelTitle(title);
    if (!title.empty()) {
        auto* caption = new MidiCaptionCtrl(this);
        setCaptionStrip(caption);
        caption->setText(title);
        auto* column = new ui::VLayout(this);
        column->addFixed(caption, ui::dynHeight(caption));
        rootLayout()->addFixed(column, ui::dynHeight(column));
    }
    // The column belongs to this panel until fit() hands it to the root layout. If a load ends
    // before that, clear() frees it through m_columnOwned.
    m_columnOwned = std::make_unique<ui::VLayout>(this);
    m_column = m_columnOwned.get();
    m_column->setMargins(margins());
    m_column->setSpacing(metric("spacing_y"));
}

void TabPanel::addPanel(const XmlElement* element, const Iter& iter, const std::string& condition) {
    // Once the bounds report a stop, the remaining calls of the loading loop do nothing.
    if (element == nullptr || m_column == nullptr || (m_bounds != nullptr && m_bounds->stopped))
        return;
    // The row counts against the load's cap; the element it reads first checks it.
    if (m_bounds != nullptr)
        ++m_bounds->elements;
    auto* row = new Panel(*parent(), ui::Horizontal);
    row->setParentPanel(this);
    // Rows take their margins from the column around them, and their caption and column widths
    // from this panel, so that they line up.
    row->setMargins(ui::Margins());
    row->setCaptionWidth(captionWidth());
    row->setMetric("colwidth", metric("colwidth"));
    row->loadElementWithin(m_bounds, m_sectionName, element, iter, condition);
    row->setEditBuffer(editBuffer());
    m_rows.push_back(row);

    // The header and tab strip copy the first row, so they can be made only after it has loaded.
    // The header goes into the column ahead of that row.
    if (m_rows.size() == 1) {
        if (m_headerOwned) {
            m_header->setMargins(ui::Margins());
            m_header->setCaptionWidth(captionWidth());
            m_header->loadAsHeader(*row);
            m_column->addFixed(m_headerOwned.release(), ui::dynHeight(m_header));
        }
        if (!row->tabTitles().empty() && m_tabs == nullptr) {
            m_tabsOwned = std::make_unique<TabCtrl>(TabCtrl::LineAbove, *parent());
            m_tabs = m_tabsOwned.get();
            m_connections.connect(m_tabs->tabChanged, [this] { onTabChanged(); });
            m_connections.connect(m_tabs->tabClicked, [this](int button) { onTabClicked(button); });
            int margin = 100;
            if (sectionElement() != nullptr)
                sectionElement()->intAttribute_if("tab_margin", margin);
            // The attribute is a percentage: 150 gives a factor of 1.5, and the default of 100
            // gives 1.
            m_tabs->setTabMarginFactor(float(margin) / 100.0f);
            // Given as a function, so the offset can be worked out anew when scale or widths
            // change. The tabs start where the first control that belongs to a tab would stand.
            m_tabs->setOffset(ui::DynValue(std::function<int()>([this] { return tabWidth(-1); })));
            m_tabs->addTabs(row->tabTitles());
        }
    }
    m_column->addFixed(row, ui::dynHeight(row));
    m_column->addSpacer(*parent(), m_panel_spacing);
}

void TabPanel::fit() {
    // Nothing is waiting to be placed: either init has not run or the column was already handed
    // over.
    if (!m_columnOwned)
        return;
    // Ownership passes to the root layout; m_column stays as a plain pointer for the height and
    // for later use.
    rootLayout()->addFixed(m_columnOwned.release(), ui::dynHeight(m_column));
    if (m_tabsOwned) {
        setTabber(m_tabsOwned.release(), true, ui::Margins());
        addTabber();
        // A strip that already has a selection does not get selected again, so its tab is applied
        // to the new rows directly.
        if (m_tabs->selectedIndex() < 0)
            m_tabs->selectTab(0);
        else
            onTabChanged();
    }
    // Not placed yet, it is placed with the layout that takes it.
    if (isVisible() && !rect().isEmpty())
        rootLayout()->reposition();
}

// Runs the stored messages through onReceive as if they came in from the device, so that new rows
// show the edit buffer's values. Without a buffer or a device nothing is replayed.
void TabPanel::replayDump() {
    BulkDump* dump = editBuffer();
    MidiDevice* dev = device();
    if (dump == nullptr || dev == nullptr)
        return;
    for (const Sysex& message : *dump)
        onReceive(dev->MidiIn, message);
}

void TabPanel::onLoad() {
    if (MidiApp* hub = theMidiApp())
        hub->onPanelLoad(this);
    forEachRow([](Panel& row) { row.onLoad(); });
}

// Width of a row with the given tab shown; -1 counts the controls common to all tabs. With scale
// 1, side margins 1, spacing 4, caption 60, a common control of 50 and one of 30 on tab 0,
// tabWidth(0) is 2 + 64 + 54 + 34 - 4 = 150 and tabWidth(-1) is 1 + 64 + 54 = 119.
int TabPanel::tabWidth(int tab) const {
    const float s = scaleUIX();
    int w = int16_t(int(s * float(margins().left)));
    if (tab != -1)
        w += int16_t(int(s * float(margins().right)));
    if (m_rows.empty())
        return w;
    const Panel& first = *m_rows.front();
    const ui::HLayout* rowLayout = first.rowLayout();
    const int g = rowLayout != nullptr ? int(first.scaleUIX() * float(rowLayout->spacing())) : 0;
    w += g + int(s * float(first.captionWidth()));
    for (const IMidiCtrl* ctrl : first.controls()) {
        const int index = ctrl->gInfo()->tabIndex;
        if (index == -1 || index == tab)
            w += g + ctrl->widget()->defaultWidth();
    }
    // Each item was counted with a gap, which is one gap too many for a full row. For -1 it stays,
    // as the space before the control that would follow.
    if (tab != -1)
        w -= g;
    return w;
}

// Measured for the first tab whichever one is selected, so changing tabs does not alter the
// default width.
int TabPanel::defaultWidth() const {
    return tabWidth(0);
}

ITabRows::DropPlace TabPanel::hitTest(ui::Point point) const {
    if (m_rows.empty())
        return {};
    const float s = scaleUIX();
    const int gap = int(s * float(m_panel_spacing));
    // Each row is widened by half the gap, so with a gap of 10 neighbouring areas meet in the
    // middle. On the shared edge the upper row wins, being tested first.
    const float h = float(gap / 2);
    const auto inside = [&](ui::Rect r) {
        return point.x >= r.x - h && point.x <= r.x + r.width + h && point.y >= r.y - h &&
               point.y <= r.y + r.height + h;
    };
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const ui::Rect r = m_rows[i]->rect();
        if (inside(r))
            return {int(i), r};
    }
    // A place of the last row's size, one gap below it, stands for dropping after the end. Its
    // index equals the number of rows, so it must not be used to reach a row.
    const ui::Rect last = m_rows.back()->rect();
    const ui::Rect after{last.x, last.y + float(gap) + last.height, last.width, last.height};
    if (inside(after))
        return {int(m_rows.size()), after};
    return {};
}

void TabPanel::onTabChanged() {
    // Before the strip has a selection (shown while still loading) there is nothing to apply.
    if (m_tabs == nullptr || m_tabs->selectedIndex() < 0)
        return;
    const int t = m_tabs->selectedIndex();
    // The title is put together from panelTitle() at each change, not from the text the caption
    // shows at the moment.
    if (captionStrip() != nullptr) {
        const std::vector<std::string>* titles =
            m_rows.empty() ? nullptr : &m_rows.front()->tabTitles();
        // A tab the first row has no title for keeps the plain title.
        if (titles != nullptr && size_t(t) < titles->size())
            setTitle(panelTitle() + " - " + (*titles)[size_t(t)]);
        else
            setTitle(panelTitle());
    }
    // Looked up before the switch, since hiding the old tab's controls can take the focus away.
    // The same row then gets its first item selected.
    Panel* focused = focusedRow();
    m_header->selectTab(t);
    for (Panel* row : m_rows)
        row->selectTab(t);
    if (focused != nullptr)
        focused->selectFirstItem(0, 0);
}

void TabPanel::onTabClicked(int button) {
    // A click on the strip while no row has the focus moves it to the first row.
    if (!m_rows.empty() && focusedRow() == nullptr)
        m_rows.front()->selectFirstItem(0, 0);
    if (button != 2)
        return;
    // The menu is posted, so it opens after the click has been handled. The weak pointer is tested
    // before any member is read, because this may be dead by then.
    if (CoreApp* app = CoreApp::instance())
        app->post([this, alive = std::weak_ptr<char>(m_alive)] {
            // The panel (a modal dialog's) may be gone by the time the queue gets here.
            if (!alive.lock() || m_tabs == nullptr)
                return;
            if (MidiApp* hub = theMidiApp())
                hub->onTabPanelMenu(this, m_tabs->selectedIndex());
        });
}

void TabPanel::onShow(bool shown) {
    ui::CompositeWidget::onShow(shown);
    // A hidden row just notes its tab, so the visibility of the controls is brought up to date
    // here.
    if (shown)
        onTabChanged();
}

void TabPanel::setGrayed(bool grayed) {
    forEachRow([grayed](Panel& row) { row.setGrayed(grayed); });
}

void TabPanel::setDeleted(bool deleted) {
    forEachRow([deleted](Panel& row) { row.setDeleted(deleted); });
}

void TabPanel::onIterChanged(const Iter& iter) {
    if (captionStrip() != nullptr && sectionElement() != nullptr)
        setTitle(calcTitle(*sectionElement(), true));
    // Each row gets the new iterator with its own position added, so m_rows must stay in display
    // order.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setFullIter(Iter(iter, int(i)));
}

void TabPanel::MidiReceive() {
    forEachRow([](Panel& row) { row.MidiReceive(); });
}

void TabPanel::onReceive(MidiInPort& port, MidiMessage message) {
    forEachRow([&](Panel& row) { row.onReceive(port, message); });
}

void TabPanel::onReceive(MidiInPort& port, const Sysex& message) {
    forEachRow([&](Panel& row) { row.onReceive(port, message); });
}

// The channel is passed by reference through the rows in turn, so a change made by one is seen by
// the next and by the caller.
void TabPanel::onReceive(MidiInPort& port, Patch patch, int& channel) {
    forEachRow([&](Panel& row) { row.onReceive(port, patch, channel); });
}

void TabPanel::onSend(MidiOutPort& port, MidiMessage message) {
    forEachRow([&](Panel& row) { row.onSend(port, message); });
}

void TabPanel::onSend(MidiOutPort& port, const Sysex& message) {
    forEachRow([&](Panel& row) { row.onSend(port, message); });
}

// As with a received patch, one channel variable is shared by all the rows.
void TabPanel::onSend(MidiOutPort& port, Patch patch, int& channel) {
    forEachRow([&](Panel& row) { row.onSend(port, patch, channel); });
}
