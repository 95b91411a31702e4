#pragma once

#include "midi/messages/MidiClient.h"
#include "ui/dialogs/Dialog.h"

class MidiDevice;
class ValueCombo;
class ValueEdit;

// The modal "MIDI Setup" dialog over a device: its ports and connection settings, one row per
// facility the device has. Nothing reaches the device before OK, which writes the settings and
// reconnects; every other ending only runs the device's connection hook. The device outlives
// the dialog. Main thread only.
class MidiSetupDlg : public ui::Dialog, public MidiDeviceClient {
public:
    // The sysex delay the interval field edits, in milliseconds.
    static constexpr int kMaxSysexDelay = 300;

    explicit MidiSetupDlg(MidiDevice* device);
    ~MidiSetupDlg() override;

    // 1 commits and reconnects, any other result cancels; both end the dialog, except OK while
    // a transfer run holds the device, which is refused with a warning.
    bool done(int result) override;

    // The controls; null for the rows the device has no facility for.
    ValueCombo* midiInCombo = nullptr;
    ValueCombo* midiOutCombo = nullptr;
    ValueCombo* deviceIdCombo = nullptr;
    ValueEdit* bulkIntervalEdit = nullptr;
    ValueCombo* midiIn2Combo = nullptr;
    ValueCombo* midiOut2Combo = nullptr;
    ValueCombo* auxInCombo = nullptr;
    ValueCombo* receiveChannelsCombo = nullptr;
    ValueCombo* auxOutCombo = nullptr;

private:
    void createControls(MidiDevice& dev);
    void buildLayout(MidiDevice& dev);
    void commit(MidiDevice& dev);
};

// Makes the dialog the one the MIDI layer shows for "&MIDI Setup...".
void InstallMidiSetupDialog();
