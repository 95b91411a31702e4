/*
 * Hands the hub's device, or null without a hub, to the dialog's device client base.
 */
#include "editor/panels/dialogs/MidiDlg.h"

namespace {

MidiDevice* HubDevice() {
    const MidiApp* hub = theMidiApp();
    return hub != nullptr ? hub->device() : nullptr;
}

} // namespace

MidiDlg::MidiDlg(WindowId__* parent) : ui::Dialog("", parent), MidiDeviceClient(HubDevice()) {}

MidiDlg::~MidiDlg() = default;
