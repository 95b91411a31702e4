#pragma once

#include "midi/messages/MidiClient.h"
#include "ui/dialogs/Dialog.h"

class StartOptionHolder;
class ValueCombo;

// The librarian's modal "Preferences" dialog: what the program does when it starts. OK gives
// the chosen start option to the program's delegate, which must be a StartOptionHolder; every
// other ending changes nothing. Main thread only.
class PreferencesDlg : public ui::Dialog, public MidiDeviceClient {
public:
    // Bound to the client's device, which the dialog does not use. Throws std::logic_error
    // without an Application whose delegate keeps the start option.
    explicit PreferencesDlg(IMidiDeviceClient* client);
    ~PreferencesDlg() override;

    bool done(int result) override;

    ValueCombo* startOptionCombo = nullptr;

private:
    StartOptionHolder& m_holder;
    int m_opening;
};
