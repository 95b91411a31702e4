/*
 * Paints a panel's caption strip and turns the mouse on it into selection changes, row drags and
 * reports to the hub. The selection lives in the tabbed panel and is looked up through the owner's
 * parent, so a strip elsewhere skips selecting and dragging. A drag runs through onDragBegin,
 * which records the row indices, onDragMove, which keeps the drop index up to date and shows the
 * marker, and onDrop, which posts both to the hub.
 */
#include "editor/panels/caption/MidiCaptionCtrl.h"

#include "core/app/CoreApp.h"
#include "editor/panels/caption/ITabRows.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/Panel.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "ui/dnd/DragDrop.h"
#include "ui/input/InputState.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// The weight added to the widget font for the caption text.
constexpr int kBoldDelta = 300;
// Fixed metrics: the control height (a row caption) and the title bar height, in UI units.
constexpr int kRowHeightMetric = 8;
constexpr int kTitleHeightMetric = 11;
// A title bar without text keeps this share of its height.
constexpr float kEmptyTitleShare = 0.2f;
// How far the drop marker reaches past the row on each side, in UI units.
constexpr int kMarkerOverhang = 5;

// The last index of the row's iterator; -1 for an empty one.
int LastIndex(const Iter& iter) {
    return iter.levels() > 0 ? iter.iterValue(iter.levels() - 1) : -1;
}

// The text colour of a dim strip: the caption text colour, faded into the strip's colour.
Color Faded(Color text, Color toward) {
    return MergeColors(text.saturated(0.55f), toward, 0.55f);
}

} // namespace

MidiCaptionCtrl::MidiCaptionCtrl(AbstractPanel* owner)
    : ui::Widget(*owner->parent(), std::string()), m_owner(owner) {
    setTabStop(IsAccessibilityActive() && isRowCaption());
}

MidiCaptionCtrl::~MidiCaptionCtrl() = default;

bool MidiCaptionCtrl::isRowCaption() const {
    return m_owner->direction() == ui::Horizontal;
}

Panel* MidiCaptionCtrl::ownerPanel() const {
    return dynamic_cast<Panel*>(m_owner);
}

AbstractPanel* MidiCaptionCtrl::tabPanel() const {
    AbstractPanel* parent = m_owner->parentPanel();
    // The cast goes sideways from AbstractPanel to the interface. On a null parent it yields null,
    // so a panel without a parent needs no separate test.
    return dynamic_cast<ITabRows*>(parent) != nullptr ? parent : nullptr;
}

ITabRows* MidiCaptionCtrl::tabRows() const {
    return dynamic_cast<ITabRows*>(m_owner->parentPanel());
}

void MidiCaptionCtrl::setOn(bool on) {
    m_on = on;
    invalidate();
}

void MidiCaptionCtrl::setCircle(bool circle) {
    m_circle = circle;
    invalidate();
}

int MidiCaptionCtrl::defaultHeight() const {
    const float s = scaleUIX();
    if (isRowCaption())
        return int(s * float(getMetric(ui::Scaler::Metrics(kRowHeightMetric))));
    const int h = int(s * float(getMetric(ui::Scaler::Metrics(kTitleHeightMetric))));
    // The share applies to the already truncated height: 20 pixels with text become 4 without.
    return text().empty() ? int(float(h) * kEmptyTitleShare) : h;
}

void MidiCaptionCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    painter.setFont(font().weighted(kBoldDelta));
    const Panel* row = ownerPanel();
    const ITabRows* rows = tabRows();
    const bool lit = m_on && !(row != nullptr && row->isGrayed());
    const bool deleted = row != nullptr && row->isPanelDeleted();
    const bool selected = rows != nullptr && row != nullptr && rows->isPanelSelected(row);

    ui::Rect textRect = rect;
    if (isRowCaption()) {
        Color c = cs.captionColor();
        // The first match wins: a selected row shows the selection colour even when it is deleted,
        // and a deleted one shows its own colour even when unlit. Hover brightens whatever was
        // picked.
        if (selected)
            c = c.brighter(0.6);
        else if (deleted)
            c = cs.deletedCaptionColor();
        else if (!lit || m_circle)
            c = cs.inactiveCaptionColor();
        if (isHovered())
            c = c.brighter(0.9);
        if (m_circle) {
            // Half a unit short of the edge on the smaller side: a 20 by 16 cell gets a radius of
            // 7.5.
            const float radius = std::min(rect.width, rect.height) * 0.5f - 0.5f;
            painter.setFillColor(c);
            painter.fillCircle({rect.x + rect.width / 2, rect.y + rect.height / 2}, radius, radius);
        } else {
            cs.drawHeader(painter, rect, c);
        }
    } else {
        cs.drawCaption(painter, rect);
        const float cut = float(uixMetric(ui::Scaler::UixMetrics(4))) + std::trunc(scaleUIX());
        textRect.x += cut;
        textRect.width -= cut;
    }

    Color t = cs.captionTextColor();
    if (deleted)
        t = Faded(t, cs.deletedCaptionColor());
    else if (!lit)
        t = Faded(t, cs.inactiveCaptionColor());
    const ui::TextAlign align = isRowCaption() ? ui::TextHCenter : ui::TextLeft;
    cs.drawCaptionText(painter, textRect, text(), t, !deleted && lit, align | ui::TextVCenter, {});
}

void MidiCaptionCtrl::onMouseDown(const MouseEvent& event) {
    Panel* row = ownerPanel();
    // Selecting comes before the focus moves: a Shift click extends from the row that has the
    // focus, and a first Control click may start from it. Were the focus set first, both could
    // find the clicked row instead.
    if (tabRows() != nullptr && row != nullptr)
        selectOnClick(event.button, row);
    m_owner->setFocused();
}

void MidiCaptionCtrl::selectOnClick(int button, Panel* row) {
    ITabRows& rows = *tabRows();
    const ui::KeyboardState keys;
    if (button == 1) {
        if (keys.shift()) {
            rows.extendSelection(row);
        } else if (keys.ctrl()) {
            // With nothing selected, the focused row, or else the first one, is selected as a
            // starting point. With the focus on row 0, a Control click on row 2 gives rows 0 and
            // 2.
            Panel* anchor = nullptr;
            if (rows.selection().empty()) {
                anchor = rows.focusedRow();
                if (anchor == nullptr && !rows.rows().empty())
                    anchor = rows.rows().front();
                if (anchor != nullptr)
                    rows.selectPanel(anchor);
            }
            // When the clicked row has just been added as the anchor, toggling would take it out
            // again and leave nothing selected.
            if (row != anchor)
                rows.toggleSelection(row);
        } else if (keys.none()) {
            rows.clearSelection();
        }
    } else if (button == 2 && !rows.isPanelSelected(row)) {
        // A selected row keeps the whole selection for the menu that follows.
        rows.clearSelection();
    }
}

void MidiCaptionCtrl::onMouseDoubleClick(const MouseEvent& event) {
    if (event.button != 1 || !ui::KeyboardState().none() || ownerPanel() == nullptr)
        return;
    post([this] {
        if (MidiApp* hub = theMidiApp())
            hub->onPanelDoubleClicked(ownerPanel());
    });
}

void MidiCaptionCtrl::onContextMenu(const MouseEvent& /*event*/) {
    if (ownerPanel() == nullptr)
        return;
    post([this] {
        if (MidiApp* hub = theMidiApp())
            hub->onPanelMenu(ownerPanel());
    });
}

void MidiCaptionCtrl::post(std::function<void()> fn) {
    // Runs after the mouse event is done; the strip and its panel may be gone by then.
    if (CoreApp* app = CoreApp::instance())
        app->post(m_alive.guard(std::move(fn)));
}

void MidiCaptionCtrl::onDragBegin(const MouseEvent& event) {
    ITabRows* rows = tabRows();
    if (!m_draggable || rows == nullptr)
        return;
    // A copy, so that the sort below leaves the tabbed panel's selection in the order it was made.
    std::vector<Panel*> taken(rows->selection().begin(), rows->selection().end());
    if (taken.empty()) {
        if (Panel* row = ownerPanel())
            taken.push_back(row);
    }
    // Rows travel in index order, not in the order of the clicks: rows picked as 5, 1, 3 go as 1,
    // 3, 5. Those with an empty iterator count as -1 and come first, keeping their order among
    // themselves.
    std::stable_sort(taken.begin(), taken.end(), [](const Panel* a, const Panel* b) {
        return LastIndex(a->iterator()) < LastIndex(b->iterator());
    });

    ui::DragSession session(ui::AnyWidget(this), {float(width()), float(height())});
    m_draggedRows.clear();
    const Color background = colorSettings().panelColor();
    for (Panel* row : taken) {
        // A row without a strip of its own still moves; its image is the bare background.
        MidiCaptionCtrl* strip = row->captionStrip();
        session.addItem(
            [strip](ui::Painter& painter, ui::Rect r) {
                if (strip != nullptr)
                    strip->draw(painter, r);
            },
            background);
        m_draggedRows.push_back(LastIndex(row->iterator()));
    }
    const ui::Point at{float(event.x), float(event.y)};
    // A drag that could not start leaves the window free to start another.
    event.handled = session.doDrag(toScreen(at), at);
}

void MidiCaptionCtrl::onDragMove(const DragEvent& event) {
    ITabRows* rows = tabRows();
    if (rows == nullptr)
        return;
    // The event is relative to the strip while hitTest expects window coordinates, so the point
    // goes by way of the screen.
    const ui::Point at = parent()->fromScreen(toScreen(ui::Point{float(event.x), float(event.y)}));
    const ITabRows::DropPlace place = rows->hitTest(at);
    // The marker is set again only when the place changes; -1 passes each time and just removes
    // the overlay.
    if (place.index == -1 || place.index != m_dropIndex)
        drawInsertionLine(place.index == -1 ? ui::Rect{} : place.rect);
    m_dropIndex = place.index;
}

void MidiCaptionCtrl::drawInsertionLine(ui::Rect rect) {
    if (rect.isEmpty()) {
        removeOverlay();
        return;
    }
    const AbstractPanel* tabbed = tabPanel();
    const float s = std::trunc(scaleUIX());
    const int d = int(scaleUIX() * kMarkerOverhang);
    const float sTab = tabbed != nullptr ? tabbed->scaleUIX() : scaleUIX();
    const int g = int(sTab * ITabRows::m_panel_spacing);
    // The bar keeps a margin of s above and below it in the gap. At scale 2, s is 2, d is 10 and g
    // is 6, so the bar starts 4 above the row, is 2 high and reaches 10 past it on either side.
    // The height is held at 1 or more so that a narrow gap still shows a line.
    const ui::Rect bar{rect.x - float(d), rect.y - float(g) + s, rect.width + float(2 * d),
                       std::max(1.0f, float(g) - 2 * s)};
    const Color color = colorSettings().panelColor().brighter(0.3);
    parent()->setOverlay(
        [bar, color](ui::Painter& painter, ui::Rect) { painter.fillRect(bar, color); });
}

void MidiCaptionCtrl::removeOverlay() {
    parent()->setOverlay({});
}

void MidiCaptionCtrl::onDragEnd() {
    removeOverlay();
}

void MidiCaptionCtrl::onDrop(const DropEvent& event) {
    removeOverlay();
    if (m_dropIndex == -1)
        return;
    const Iter& own = m_owner->iterator();
    ITabRows* rows = tabRows();
    // A drop on the strip's own index posts nothing, yet still counts as handled below.
    if (rows != nullptr && (own.levels() == 0 || m_dropIndex != LastIndex(own))) {
        // The indices are copied now, since a new drag could overwrite the members before the
        // report runs. The copy also lets the selection be cleared at once: the report doesn't
        // need it.
        post([this, dragged = qv::vector<int>(m_draggedRows), index = m_dropIndex] {
            if (MidiApp* hub = theMidiApp())
                hub->onPanelDrop(tabPanel(), dragged, index);
        });
        rows->clearSelection();
    }
    event.handled = true;
}
