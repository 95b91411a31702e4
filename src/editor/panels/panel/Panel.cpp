/*
 * Runs a loaded panel: takes in its controls, registers it with the hub, spreads MIDI traffic and
 * iterator changes over the controls, and reports their value changes. A load starts from clear,
 * adds controls and nested panels, and ends with fit, which registers the panel once it has its
 * controls. The control pointers are non-owning, as the layout destroys the widgets and the
 * controls with them. The token m_loaded ties everything together: clear replaces it, which ends a
 * running loop over the controls and turns posted work into nothing.
 */
#include "editor/panels/panel/Panel.h"

#include "core/app/CoreApp.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/ITabOwner.h"
#include "editor/panels/panel/PanelPlacement.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/hub/MidiApp.h"
#include "ui/dialogs/Dialog.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

namespace {

// Room for the controls of a usual section, so that loading seldom reallocates.
constexpr size_t kControlsReserve = 16;

} // namespace

Panel::Panel(ui::Window& window, ui::Direction direction) : AbstractPanel(window, direction) {
    m_controls.reserve(kControlsReserve);
}

Panel::~Panel() {
    clear();
}

// The order matters: the hub lets go first, then the token and the lists of raw pointers are
// dropped, and only then does clearLayout destroy the controls they pointed to.
void Panel::clear() {
    if (MidiApp* hub = theMidiApp()) {
        hub->onPanelUnload(this);
        // Before the controls go: the hub ignores a panel without controls.
        hub->removePanel(this);
    }
    // Posted work of the old content, and the cache naming its controls, must not outlive it.
    m_loaded = std::make_shared<char>();
    m_cache.clear();
    m_controls.clear();
    m_controls.reserve(kControlsReserve);
    m_itemElements.clear();
    m_hiddenByRules.clear();
    m_subPanels.clear();
    m_selectorConnections.disconnectAll();
    m_row = nullptr;
    // The strip is forgotten before the layout goes, so no pointer to a destroyed widget stays
    // behind.
    setCaptionStrip(nullptr);
    clearLayout();
    // The window may still have one of the destroyed widgets as its hover widget.
    parent()->setHoverWidget(nullptr);
    m_tabTitles.clear();
    clearIter();
    setIdentityKey({});
}

// Both lists grow together, so an index into the controls also finds the definition element in
// m_itemElements.
IMidiCtrl* Panel::appendControl(std::unique_ptr<IMidiCtrl> ctrl) {
    // Whatever layout takes the widget owns it, and with it the control, from then on.
    IMidiCtrl* added = ctrl.release();
    m_controls.push_back(added);
    m_itemElements.push_back(m_item);
    return added;
}

const XmlElement* Panel::itemElement(size_t index) const {
    return index < m_itemElements.size() ? m_itemElements[index] : nullptr;
}

void Panel::addControl(ui::BoxLayout* box, std::unique_ptr<IMidiCtrl> ctrl) {
    // A control built by a load counts against its cap, checked at the next element read.
    if (m_bounds != nullptr)
        ++m_bounds->elements;
    IMidiCtrl* added = appendControl(std::move(ctrl));
    ui::Widget* widget = added->widget();
    const CommonInfo& info = *added->gInfo();
    place_item(box != nullptr ? box : rootLayout(), widget, info.expand_x, info.expand_y, {},
               *parent());
    if (info.initially_hidden) {
        setHiddenByRules(added, true);
        widget->setVisible(false);
    }
}

void Panel::addSubPanel(AbstractPanel* panel) {
    m_subPanels.push_back(panel);
}

// Finishing steps in a fixed order: the row and the tabber are both appended to the content, so
// the row must go in first for the tabber to end up below it.
void Panel::fit() {
    if (AbstractPanel::direction() == ui::Horizontal && m_row != nullptr)
        rootLayout()->addFixed(m_row, ui::dynHeight(m_row));
    if (!m_headerRow)
        if (MidiApp* hub = theMidiApp())
            hub->addPanel(this);
    addTabber();
    if (isGhost())
        if (MidiCaptionCtrl* caption = captionStrip())
            caption->setVisible(false);
    if (isVisible() && !rect().isEmpty())
        rootLayout()->reposition();
}

void Panel::onLoad() {
    if (MidiApp* hub = theMidiApp())
        hub->onPanelLoad(this);
    forEachControl([this](IMidiCtrl& ctrl) {
        if (ctrl.type() == ItemType::Check)
            changeEnabling(&ctrl);
    });
}

// Controls get the whole iterator for their parameters and the last index alone for launching:
// indices 2, 5 give a tail of 5, and an iterator without levels gives -1.
void Panel::onIterChanged(const Iter& iter) {
    const int tail = iter.levels() > 0 ? iter.iterValue(iter.levels() - 1) : -1;
    forEachControl([&](IMidiCtrl& ctrl) {
        ctrl.setParamsIter(iter);
        ctrl.setLaunchIter(tail);
    });
}

void Panel::setAddressItems(uint32_t address, const std::string& text) {
    forEachControl([&](IMidiCtrl& ctrl) {
        if (ctrl.type() == ItemType::Edit)
            if (auto* edit = dynamic_cast<IAddressItems*>(&ctrl))
                edit->setAddressItems(address, text);
    });
}

// Nested panels are asked even when this panel's own controls are skipped for want of a connected
// model.
void Panel::MidiReceive() {
    const MidiDevice* dev = device();
    if (dev != nullptr && !dev->m_connectedModel.empty())
        forEachControl([](IMidiCtrl& ctrl) { ctrl.MidiReceive(); });
    // Walks a copy, so a call that adds or removes nested panels does not upset the loop.
    for (AbstractPanel* sub : std::vector<AbstractPanel*>(m_subPanels))
        sub->MidiReceive();
}

void Panel::onReceive(MidiInPort& port, MidiMessage message) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onReceive(port, message); });
}

void Panel::onReceive(MidiInPort& port, const Sysex& message) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onReceive(port, message); });
}

// The channel is one variable passed by reference through all controls in order, so a change by
// one control is seen by those after it.
void Panel::onReceive(MidiInPort& port, Patch patch, int& channel) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onReceive(port, patch, channel); });
}

void Panel::onSend(MidiOutPort& port, MidiMessage message) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onSend(port, message); });
}

void Panel::onSend(MidiOutPort& port, const Sysex& message) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onSend(port, message); });
}

void Panel::onSend(MidiOutPort& port, Patch patch, int& channel) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onSend(port, patch, channel); });
}

void Panel::onSynthParamChanged(int param, int value) {
    forEachControl([&](IMidiCtrl& ctrl) { ctrl.onSynthParamChanged(param, value); });
}

// Replays the stored messages as if they had arrived at the device's input, so controls read a
// dump with the same code as live traffic. Nothing happens without an edit buffer or a device.
void Panel::readDump() {
    BulkDump* dump = editBuffer();
    MidiDevice* dev = device();
    if (dump == nullptr || dev == nullptr)
        return;
    for (const Sysex& message : *dump)
        onReceive(dev->MidiIn, message);
}

void Panel::setGrayed(bool grayed) {
    // An unchanged state returns early and saves the redraw.
    if (grayed == m_grayed)
        return;
    m_grayed = grayed;
    redraw();
}

// Null at the top level, and also when the parent is a panel that does not implement ICtrlPanel.
ICtrlPanel* Panel::enclosingPanel() const {
    return dynamic_cast<ICtrlPanel*>(parentPanel());
}

std::unique_ptr<ui::Dialog> Panel::createPanelDlg(const LaunchInfo& launch, int address,
                                                  bool /*last*/) {
    const uint32_t base = address == -1 ? PanelDlg::kNoAddress : uint32_t(address);
    return std::make_unique<PanelDlg>(parent()->windowId(), launch, base);
}

bool Panel::isInModalDialog() const {
    const auto* dialog = dynamic_cast<const PanelDlg*>(parent());
    return dialog != nullptr && dialog->launch().modal;
}

void Panel::onValueChanged(IMidiCtrl* ctrl, int value, int index) {
    // Taken before the signal, because a slot may destroy this panel; the local copy can still be
    // tested then, while members cannot.
    const std::weak_ptr<char> loaded = m_loaded;
    valueChanged(ctrl, value, index);
    // A slot may have cleared or destroyed the panel: then there is nothing left to tell.
    if (loaded.expired())
        return;
    postWhileLoaded([ctrl, value, index] {
        if (MidiApp* hub = theMidiApp())
            hub->onValueChanged(ctrl, value, index);
    });
    // The replay needs two guards: the panel's token covers the control, and the owner's token
    // covers the tabbed panel, which the raw pointer alone would not keep alive.
    if (auto* owner = dynamic_cast<ITabOwner*>(parentPanel()))
        postWhileLoaded([owner, alive = owner->tabOwnerAlive(), ctrl, value, index] {
            if (alive.lock())
                owner->changeSelectedPanels(ctrl, value, index);
        });
}

void Panel::onValueUpdated(IMidiCtrl* ctrl, int value, int index) {
    postWhileLoaded([ctrl, value, index] {
        if (MidiApp* hub = theMidiApp())
            hub->onValueUpdated(ctrl, value, index);
    });
}

// The closure holds only a weak reference, so waiting work does not prolong the token's life. The
// raw control pointers captured by callers are valid exactly as long as that token, since clear
// renews it before destroying the controls. Without an application object the work is dropped.
void Panel::postWhileLoaded(std::function<void()> fn) const {
    if (CoreApp* app = CoreApp::instance())
        app->post([loaded = std::weak_ptr<char>(m_loaded), fn = std::move(fn)] {
            if (loaded.lock())
                fn();
        });
}
