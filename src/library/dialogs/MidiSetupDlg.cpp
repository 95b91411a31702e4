/*
 * Edits a MIDI device's ports, device id, dump interval and receive channels in a modal dialog.
 * The constructor disconnects the device, builds controls from its current settings and lays them
 * out; done either connects it again unchanged or commits the controls and connects with the new
 * settings. createControls and commit must test the same device abilities, because commit
 * dereferences the optional controls without a null check.
 */
#include "library/dialogs/MidiSetupDlg.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "library/dialogs/PortCombo.h"
#include "midi/device/MidiDevice.h"
#include "midi/ports/MidiPortList.h"
#include "midi/services/DeviceServices.h"
#include "midi/services/MidiSetupHook.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/values/ValueCombo.h"
#include "ui_dialogs/values/ValueEdit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// UI units.
constexpr int kMargin = 12;
constexpr int kSpacing = 12;
constexpr int kPortWidth = 220;
constexpr int kNarrowWidth = 135;

// A delay that only a hand-edited settings file holds outside the field's range would leave
// the field without a value, and OK would then write that as the delay.
int ClampDelay(int delay) {
    return std::clamp(delay, 0, MidiSetupDlg::kMaxSysexDelay);
}

ValueCombo* PortCombo(ui::Window& window, const MidiPort& port) {
    auto* combo = new ValueCombo(window, false);
    FillPortCombo(*combo, port);
    return combo;
}

// One row of a group: the caption above the control at its width; rows without a control (a
// facility the device lacks) are left out.
struct Row {
    const char* caption;
    ui::Widget* control;
    int width;
};

void AddGroup(ui::VLayout& layout, const std::string& title, const char* icon,
              const std::vector<Row>& rows, ui::Window& window) {
    auto* group = new ui::GroupWidget(title, icon, 0, window);
    for (const Row& row : rows)
        if (row.control != nullptr)
            group->addRow(row.control, row.caption, row.width);
    // Measured after the rows are in, since their number varies with the device.
    layout.addFixed(group, ui::dynHeight(group));
}

} // namespace

MidiSetupDlg::MidiSetupDlg(MidiDevice* device)
    : ui::Dialog("MIDI Setup"), MidiDeviceClient(device) {
    // The device stays disconnected while the dialog is open; both ways in which done lets it
    // close connect it again.
    device->onDeviceDisconnect();
    InitMidiPorts();
    createControls(*device);
    buildLayout(*device);
    setClientSizeFixed();
}

MidiSetupDlg::~MidiSetupDlg() = default;

void MidiSetupDlg::createControls(MidiDevice& dev) {
    midiInCombo = PortCombo(*this, dev.MidiIn);
    midiOutCombo = PortCombo(*this, dev.MidiOut);
    if (dev.hasDeviceId()) {
        deviceIdCombo = new ValueCombo(*this, false);
        std::vector<std::string> ids;
        // The captions run from 1 to 16 while the stored id runs from 0 to 15, so an id of 9 shows
        // as 10 and the combo's value is the stored id itself.
        for (int id = 1; id <= 16; ++id)
            ids.push_back(std::to_string(id));
        deviceIdCombo->setItems(std::move(ids));
        const int id = dev.m_deviceId;
        // An id outside 0 to 15 selects nothing; commit then sees a negative value and leaves the
        // stored id alone.
        deviceIdCombo->setValue(id >= 0 && id <= 15 ? id : -1, "");
    }
    bulkIntervalEdit = new ValueEdit(*this);
    bulkIntervalEdit->setRange(0, kMaxSysexDelay, " msec");
    bulkIntervalEdit->defaultValue = ClampDelay(dev.m_defaultSysexDelay);
    bulkIntervalEdit->silentSetValue(ClampDelay(dev.m_sysexDelay));
    if (dev.hasSecondaryPorts()) {
        midiIn2Combo = PortCombo(*this, dev.MidiIn2);
        midiOut2Combo = PortCombo(*this, dev.MidiOut2);
    }
    if (dev.isToneGenerator()) {
        auxInCombo = PortCombo(*this, dev.AuxIn);
        if (dev.hasRec8()) {
            receiveChannelsCombo = new ValueCombo(*this, true);
            receiveChannelsCombo->setItems(vx<char>::split("Single;1-8", ';'));
            // A stored type other than 1 shows as Single, so OK turns a stored 2 into 0.
            receiveChannelsCombo->setValue(dev.m_receiveType == 1 ? 1 : 0, "");
        }
    }
    // Independent of the tone generator test above: a device may have both abilities and then gets
    // both an input and an output combo.
    if (dev.hasKeyboard())
        auxOutCombo = PortCombo(*this, dev.AuxOut);
}

void MidiSetupDlg::buildLayout(MidiDevice& dev) {
    auto* layout = new ui::VLayout(this);
    layout->setMargins({kMargin, kMargin, kMargin, kMargin});
    layout->setSpacing(kSpacing);
    const std::string model = dev.modelName();
    AddGroup(*layout, qv::sprintf("%s Setup", model), "midi.png",
             {{"MIDI In", midiInCombo, kPortWidth},
              {"MIDI Out", midiOutCombo, kPortWidth},
              {"Device Id", deviceIdCombo, kNarrowWidth},
              {"Bulk Dump Interval", bulkIntervalEdit, kNarrowWidth}},
             *this);
    // AddGroup drops rows without a control but still adds the group, so without this test an
    // empty frame would appear.
    if (dev.hasSecondaryPorts())
        AddGroup(*layout, qv::sprintf("%s Secondary Ports", model), "midi.png",
                 {{"MIDI In", midiIn2Combo, kPortWidth}, {"MIDI Out", midiOut2Combo, kPortWidth}},
                 *this);
    // One ability is enough for the group. A keyboard that is no tone generator has no control for
    // the first two rows, which leaves just MIDI Out.
    if (dev.isToneGenerator() || dev.hasKeyboard())
        AddGroup(*layout, qv::sprintf("%s Ports", dev.printAuxType()), "piano.png",
                 {{"MIDI In", auxInCombo, kPortWidth},
                  {"Receive Channels", receiveChannelsCombo, kNarrowWidth},
                  {"MIDI Out", auxOutCombo, kPortWidth}},
                 *this);
    addButtons(layout, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(layout);
}

bool MidiSetupDlg::done(int result) {
    MidiDevice& dev = *device();
    // Nothing has been written to the device before this point, so cancelling only has to connect
    // it again.
    if (result != ui::ModalOk) {
        dev.onDeviceConnect(false);
        return true;
    }
    // Taking the ports closes them, which would cut a transfer run off midway; the user may
    // try again once it has ended, or cancel.
    if (dev.isRunActive()) {
        ShowDeviceWarning(qv::sprintf("The %s is busy with a transfer; the MIDI settings "
                                      "cannot be changed until it has finished.",
                                      dev.modelName()));
        return false;
    }
    // The settings must be stored before connecting, so that the connection is made with the ports
    // and id just chosen.
    commit(dev);
    dev.deviceConnect();
    return true;
}

void MidiSetupDlg::commit(MidiDevice& dev) {
    // Clamped once more on the way back, so the stored delay lies between 0 and kMaxSysexDelay
    // whatever the field reports.
    dev.m_sysexDelay = ClampDelay(bulkIntervalEdit->value());
    if (dev.hasDeviceId() && deviceIdCombo->value() >= 0)
        dev.m_deviceId = static_cast<int8_t>(deviceIdCombo->value() & 0xFF);
    TakePortCombo(*midiInCombo, dev.MidiIn);
    TakePortCombo(*midiOutCombo, dev.MidiOut);
    if (dev.hasSecondaryPorts()) {
        TakePortCombo(*midiIn2Combo, dev.MidiIn2);
        TakePortCombo(*midiOut2Combo, dev.MidiOut2);
    }
    if (dev.isToneGenerator()) {
        TakePortCombo(*auxInCombo, dev.AuxIn);
        // Nested like the creation of the combo: it exists only for a tone generator that also has
        // this ability, so testing hasRec8 alone could reach a null pointer.
        if (dev.hasRec8())
            dev.m_receiveType = receiveChannelsCombo->value() == 1 ? 1 : 0;
    }
    if (dev.hasKeyboard())
        TakePortCombo(*auxOutCombo, dev.AuxOut);
}

void InstallMidiSetupDialog() {
    // The handler ignores the modal result because done has already committed or reconnected by
    // then. The dialog lives on the stack, and the device must outlast the modal call.
    SetMidiSetupHandler([](MidiDevice& device) {
        MidiSetupDlg dialog(&device);
        dialog.doModal();
    });
}
