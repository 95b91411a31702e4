#pragma once

#include "core/app/Liveness.h"
#include "editor/controls/ctrls/ItemType.h"
#include "midi/messages/MidiClient.h"

#include <string>

class ICtrlPanel;
class Iter;
class Sysex;
struct CommonInfo;
struct MidiParam;
struct ParamInfo;
namespace ui {
class Widget;
} // namespace ui

// A panel control: the interface through which its panel forwards MIDI traffic to it, asks for
// its widget, kind and item record, and enables, greys and deletes it. A control is built with
// a device client; when that client is a panel (ICtrlPanel) the control reports to it,
// otherwise every panel step is skipped. Main thread only.
//
// The value rules every control follows live here: a user change is sent as a parameter change
// followed at once by a request, never waiting for the answer; a parameter without an address
// is neither sent nor requested; a value that arrives from the device is shown only, never sent
// back or reported.
class IMidiCtrl : public MidiClient, public SynthClient, public MidiDeviceClient {
public:
    explicit IMidiCtrl(IMidiDeviceClient* client);
    ~IMidiCtrl() override;
    IMidiCtrl(const IMidiCtrl&) = delete;
    IMidiCtrl& operator=(const IMidiCtrl&) = delete;

    // The widget part of the control.
    virtual ui::Widget* widget() const = 0;
    virtual ItemType type() const = 0;
    // The item record of the control as its common part.
    virtual const CommonInfo* gInfo() const = 0;
    // Re-resolves the parameter addresses for another iterator of the panel.
    virtual void setParamsIter(const Iter& iter) = 0;
    // Sets the last index of the item's launch iterator.
    virtual void setLaunchIter(int index) = 0;
    // A key code pressed on the panel dialog without modifiers.
    virtual void onKey(int /*keyCode*/) {}
    // Forgets the shown value.
    virtual void resetValues() {}
    // Replays a change made on the same control of another panel of the same layout.
    virtual void performValueChange(int /*value*/, int /*index*/) {}

    // Marked deleted, or the panel is deleted, or the control sits disabled on a horizontal
    // panel and is no button (such a row shows its disabled items as deleted).
    bool isDeleted() const;
    // The widget is disabled, or the panel is greyed.
    bool isGrayed() const;
    // Store the flag and enable the widget exactly when enabled and not deleted; an item with
    // "no_disable" ignores setDeleted.
    void setEnabled(bool enabled);
    void setDeleted(bool deleted);
    bool ctrlEnabled() const { return m_enabled; }
    bool ctrlDeleted() const { return m_deleted; }
    // Tells the hub that the panel got the focus; nothing for null.
    void onFocus(ICtrlPanel* panel);
    // The item's description, else its tip, else its title; the id when that is empty or one
    // blank; otherwise with "-" and the launch iterator appended when it has indices.
    std::string accessibilityInfo() const;
    // Replays a change with the panel's iterator, its last index replaced by tail.
    void performValueChangeWithIter(int value, int index, int tail);

    ICtrlPanel* panel() const { return m_panel; }

protected:
    // The device to send to; null while the panel edits offline. Whatever a control sends (its
    // changes, requests, patch changes, cache resends, solo and mute) goes to this device, never
    // to device(), which stays for reading names and tables.
    MidiDevice* sendingDevice() const;
    // Sends data for the parameter as a change and then asks for it back, without waiting.
    // Nothing without a device or an address; data -1 (a value with no data, such as an item
    // missing from a table) is not sent, only requested, so the control shows the device's
    // value again. True when the change was sent.
    bool sendParam(const MidiParam& param, int data) const;
    // A user change of a value control: a Control Change of the parameter's controller and
    // channel when the value fits one, then the data as sendParam sends it, then the request
    // rule. The hub's send hooks may take the control away; what follows is then not sent.
    // Nothing while the panel edits offline.
    void sendValue(const MidiParam& param, int value, int data);
    // Asks the device for the parameter; nothing without a device or an address.
    void requestParam(const MidiParam& param) const;
    // The request rule after a send: the panel asks the item's "request" group again.
    void requestAfterSend() const;
    // The parameter's data in a received message; -1 when the message does not hold it or the
    // parameter has no address.
    static int receivedData(const Sysex& message, const MidiParam& param);

    // Expires when the control dies: posted work and code after a nested loop check it.
    qv::liveness m_ctrlAlive;

private:
    void applyEnabling();

    ICtrlPanel* m_panel;
    bool m_enabled = true;
    bool m_deleted = false;
};
