#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/controls/params/ItemInfos.h"

#include <vector>

// The check box of a panel: an on/off parameter with its title beside it. It can grey its panel
// while off ("use"), head a section, draw a header look ("modern"), show its checked state
// inverted ("invert"), and switch the solo or mute of a part. Its value is 0, 1 or -1 (nothing
// received or chosen yet); the data sent always follows the value, "invert" changes only what
// counts as checked. Main thread only.
class MidiCheckBox : public MidiCtrl<ui::Button, ItemType::Check, CheckInfo>, public IValueHolder {
public:
    MidiCheckBox(ui::Window& window, IMidiDeviceClient* client, const CheckInfo& info);
    ~MidiCheckBox() override;

    // Connects the click to onClicked; the constructor does it, and a second call does nothing.
    void init();
    // Toggles through the user path.
    void onClicked();
    // The user path: shows v, lets the panel react, sends and reports; nothing for -1 or the
    // current value.
    void changeValue(int v);
    // Shows v without sending; false (and nothing) for -1 or the current value.
    bool setValue(int v);
    // Sends the checked state (solo, mute, the parameter), then the request rule.
    void updateSynth();
    int value() const { return m_value; }
    // The value that counts as checked: 1, or 0 with "invert".
    bool isOn() const { return m_value == (m_info.invert ? 0 : 1); }

    std::vector<int> heldValues() const override { return {m_value}; }
    void sendHeldValues(const std::vector<int>& values) override;

    void MidiReceive() override;
    using MidiClient::onReceive;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;
    void onKey(int keyCode) override;
    void resetValues() override;
    // With a bit field it first lets 30 ms of events run, so that the data merged into the
    // send carries the latest byte the device reported; a box destroyed meanwhile does nothing.
    void performValueChange(int value, int index) override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onKeyDown(const KeyEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 6; }

private:
    // Shows the value and applies "use" and the panel's enabling rules.
    void show(int v);
    bool showsDeleted() const;
    void drawTitle(ui::Painter& painter, ui::Rect rect) const;

    int m_value = -1;
    bool m_clickConnected = false;
};
