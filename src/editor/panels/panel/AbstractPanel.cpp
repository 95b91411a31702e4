/*
 * Keeps the state that plain and tabbed panels share and builds the two-level layout they fill. A
 * fixed root layout holds one content layout; items go into the content, so emptying a panel means
 * swapping that one item. Iterator setters end in onIterChanged, through which a derived panel
 * passes the new indices on. Setters for margins, caption width and metrics end by telling the
 * layouts that sizes changed. A tabber is first recorded with setTabber and reaches the layout
 * only when addTabber runs.
 */
#include "editor/panels/panel/AbstractPanel.h"

#include "core/xml/XmlElement.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "midi/hub/MidiApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

namespace {

// Asked once, while the base classes are constructed, so the hub has to exist before the panel for
// the panel to get its device.
MidiDevice* HubDevice() {
    const MidiApp* hub = theMidiApp();
    return hub != nullptr ? hub->device() : nullptr;
}

// Fixed metrics of the toolkit, in UI units.
constexpr int kColumnWidthMetric = 9;
constexpr int kCaptionWidthMetric = 12;

} // namespace

// Every metric stack starts with one value. Reading and replacing use back(), which needs a
// non-empty vector, so the names are fixed here and the first value has to stay.
AbstractPanel::AbstractPanel(ui::Window& window, ui::Direction direction)
    : ui::CompositeWidget(window), MidiDeviceClient(HubDevice()), m_direction(direction),
      m_captionWidth(getMetric(ui::Scaler::Metrics(kCaptionWidthMetric))),
      m_root(new ui::VLayout(this)) {
    setTabStop(false);
    m_metrics["spacing_x"] = {8};
    m_metrics["spacing_y"] = {2};
    m_metrics["colwidth"] = {getMetric(ui::Scaler::Metrics(kColumnWidthMetric))};
    m_content = new ui::VLayout(this);
    m_root->addExpanded(m_content, ui::Stretch(1));
    setWidgetLayout(m_root);
}

AbstractPanel::~AbstractPanel() = default;

void AbstractPanel::draw(ui::Painter& painter, ui::Rect rect) {
    if (m_ghost)
        return;
    const ui::ColorSettings& colors = colorSettings();
    if (m_direction == ui::Horizontal) {
        painter.fillRect(rect, colors.panelColor());
        return;
    }
    // The tabber's height goes to the theme so that the background can stop above it; without a
    // tabber it is 0.
    const int tabberHeight = m_tabber != nullptr ? m_tabber->height() : 0;
    colors.drawPanel(painter, rect, tabberHeight, m_background);
}

// Turning ghost off again does not bring back the margins that turning it on zeroed.
void AbstractPanel::setGhost(bool ghost) {
    m_ghost = ghost;
    if (ghost)
        setMargins(ui::Margins());
}

void AbstractPanel::setupPanel(const XmlElement& element) {
    if (element.intAttribute("ghost") != 0)
        setGhost(true);
}

void AbstractPanel::setMargins(int left, int top, int right, int bottom) {
    // Starting from margins 9, 9, 9, 12, the call (-1, 4, -1, 0) gives 9, 4, 9, 0.
    const auto set = [](int16_t& margin, int value) {
        if (value != -1)
            margin = int16_t(value);
    };
    set(m_margins.left, left);
    set(m_margins.top, top);
    set(m_margins.right, right);
    set(m_margins.bottom, bottom);
    ui::LayoutSizesChanged();
}

void AbstractPanel::setMargins(ui::Margins margins) {
    m_margins = margins;
    ui::LayoutSizesChanged();
}

// Adds to each margin, so -1 here takes one unit off instead of meaning "keep".
void AbstractPanel::adjustMargins(int left, int top, int right, int bottom) {
    m_margins.left = int16_t(m_margins.left + left);
    m_margins.top = int16_t(m_margins.top + top);
    m_margins.right = int16_t(m_margins.right + right);
    m_margins.bottom = int16_t(m_margins.bottom + bottom);
    ui::LayoutSizesChanged();
}

void AbstractPanel::setCaptionWidth(int width) {
    m_captionWidth = width;
    ui::LayoutSizesChanged();
}

int AbstractPanel::metric(const std::string& name) const {
    const auto it = m_metrics.find(name);
    return it != m_metrics.end() ? it->second.back() : 0;
}

void AbstractPanel::setMetric(const std::string& name, int value) {
    if (const auto it = m_metrics.find(name); it != m_metrics.end())
        it->second.back() = value;
    ui::LayoutSizesChanged();
}

void AbstractPanel::pushMetric(const std::string& name, int value) {
    if (const auto it = m_metrics.find(name); it != m_metrics.end())
        it->second.push_back(value);
    ui::LayoutSizesChanged();
}

void AbstractPanel::popMetric(const std::string& name) {
    // The size test keeps the stack from running empty, so an unmatched pop changes nothing.
    if (const auto it = m_metrics.find(name); it != m_metrics.end() && it->second.size() > 1)
        it->second.pop_back();
    ui::LayoutSizesChanged();
}

void AbstractPanel::setIter(int value) {
    m_iter.setTail(value);
    onIterChanged(m_iter);
}

void AbstractPanel::setIter(int level, int value) {
    const int levels = m_iter.levels();
    if (level < 0 || level >= levels)
        return;
    // Rebuilt level by level: the iterator gives its indices only one at a time.
    Iter rebuilt;
    // With indices 2, 0, 7, setting level 1 to 5 builds 2, then 2, 5 in this loop; the last index
    // 7 is added below, together with the offsets.
    for (int l = 0; l < levels - 1; ++l)
        rebuilt = Iter(rebuilt, l == level ? value : m_iter.iterValue(l));
    const int last = level == levels - 1 ? value : m_iter.iterValue(levels - 1);
    m_iter = Iter(rebuilt, last, m_iter.offsets());
    onIterChanged(m_iter);
}

void AbstractPanel::setFullIter(const Iter& iter) {
    m_iter = iter;
    onIterChanged(m_iter);
}

void AbstractPanel::setTabber(ui::Widget* tabber, bool stretched, ui::Margins margins) {
    m_tabber = tabber;
    m_tabberStretched = stretched;
    m_tabberMargins = margins;
}

// Appends to the content, so it has to run after the items that belong above the tabber, and once
// per load.
void AbstractPanel::addTabber() {
    if (m_tabber == nullptr)
        return;
    auto* row = new ui::HLayout(this);
    row->setMargins(m_tabberMargins);
    if (m_tabberStretched) {
        row->addExpanded(new ui::WidgetItem(m_tabber), ui::Stretch(1));
    } else {
        // Equal stretches on both sides share the spare width, which centres the tabber.
        row->addExpanded(new ui::SpacerItem(*parent()), ui::Stretch(1));
        row->addFixed(m_tabber, ui::dynWidth(m_tabber));
        row->addExpanded(new ui::SpacerItem(*parent()), ui::Stretch(1));
    }
    m_content->addFixed(row, ui::dynHeight(row));
}

void AbstractPanel::clearLayout() {
    // The content layout goes with every item in it (the widgets are deleted with their items).
    auto* fresh = new ui::VLayout(this);
    // The old content is gone after this, so a pointer taken earlier from rootLayout() must be
    // fetched again. The tabber pointer is reset for the same reason.
    m_root->replaceItem(m_content, fresh, ui::Stretch(1));
    m_content = fresh;
    m_tabber = nullptr;
    m_tabberStretched = false;
    m_tabberMargins = ui::Margins();
}

std::string AbstractPanel::title() const {
    return m_caption != nullptr ? m_caption->text() : std::string();
}

void AbstractPanel::setTitle(const std::string& text) {
    if (m_caption != nullptr)
        m_caption->setText(text);
}
