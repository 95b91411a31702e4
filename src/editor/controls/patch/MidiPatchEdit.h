#pragma once

#include "core/app/Signal.h"
#include "editor/controls/ctrls/DropDownGate.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/controls/params/ItemInfos.h"
#include "midi/banks/BankSet.h"
#include "midi/messages/MidiMessage.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct PatchSearchRequest;

// The patch selector of a panel: one patch of the device (bank MSB, bank LSB, program), shown as
// "bank:name" from the item's bank set, as the device's patch number ("no_names"), or as a name
// of "chars" characters the device sends. The patch lives on the device as three parameters at
// the item's address (MSB, LSB, program; the ends swapped by "reverse"), or, for an item with
// neither address nor controller, as a bank select and program change on the item's channel.
// Arrows, keys, the wheel and the extra buttons step through the bank set; a click opens the
// patch menu, a right click or Return the search dialog. A held key or arrow steps on screen
// and sends once, when it is released. "No patch" (Patch::kNone) is shown empty and never sent.
// Main thread only.
class MidiPatchEdit : public MidiCtrl<ui::Widget, ItemType::PatchSelector, PatchEditInfo>,
                      public IValueHolder {
public:
    using Clock = std::chrono::steady_clock;

    // Reads the item's bank set from the device; sends and asks nothing.
    MidiPatchEdit(ui::Window& window, IMidiDeviceClient* client, const PatchEditInfo& info);
    ~MidiPatchEdit() override;

    // Shows the patch without sending it. A new patch refreshes the tip later and tells the
    // panel (the value-updated notice); the text is refreshed every time.
    void setPatch(Patch patch);
    // Shows the patch, lets the events run 1 ms so that it is painted, then sends it with the
    // method. A selector destroyed while the events ran sends nothing.
    void changePatch(Patch patch, SendMethod method);
    // Reports the current patch to the panel and sends it: as the three parameters (each a
    // normal change, then the three requests), or as a bank select and program change posted
    // to run after the current event on the item's channel (0..15, or -1 for the device's). The
    // group "group_cache" is cached before and sent back after, then "request" is asked again.
    // With "disable_send" or without a device only the report is made; no patch
    // (Patch::kNone) is neither reported nor sent.
    void updateSynth(SendMethod method);
    // The widget text: the "chars" name, else printPatch.
    void updateDisplay();
    // Empty for no patch (and for 0 with "allow_off"); the device's number text with
    // "no_names"; else "bank:name", the name from the item's name function or the bank set,
    // the device's program text when that is empty.
    std::string printPatch() const;
    // The tip: the device's patch text, or with "no_names" "MSB/LSB:program" when the device
    // numbers the bank (else the tip stays).
    void updateTooltip();

    // The roles of the item's parameter: MSB, LSB and program at p, p + 1, p + 2, or with
    // "reverse" at p + 2, p + 1, p.
    MidiParam msbParam() const;
    MidiParam lsbParam() const;
    MidiParam programParam() const;

    // One character of the "chars" name; one outside ASCII 0x20..0x7E shows as a space,
    // whatever the locale. Positions outside the name are ignored.
    void setChar(int position, char character);

    // The patch menu at the selector, by category or by bank; a choice is shown and sent. A
    // request within 50 ms of the previous one, or of the closing of the previous menu, does
    // nothing.
    void dropDown(bool byCategory);
    // dropDown posted to run after the current event; nothing once the selector is gone.
    void asyncDropDown(bool byCategory);
    void syncDropDown(bool byCategory);
    // In the arrow area (the rightmost 9-metric pixels, edges included) the lower half steps
    // to the next patch and the upper half to the previous one, shown only: the release sends.
    // Nothing there while the selector is drawn deleted. Elsewhere the menu opens.
    void arrowOrDropDown(ui::Point point, bool byCategory);
    // The search dialog over the bank set, modal; with "disable_browse" m_browse is emitted
    // instead.
    void browse();
    // What the search dialog reads, with the write-back that reaches this selector only while
    // it lives. Its banks are this selector's: a dialog made from it must not outlive it
    // (browse hands the dialog a copy).
    PatchSearchRequest searchRequest();
    // Forgets the received bytes and any held arrow or key step.
    void init();
    // Reads the bank set again: the named section, or the item's "banks" when name is empty.
    void reloadBanks(const std::string& name);
    // The step arrows at the right, the held one shown pressed.
    void drawArrows(ui::Painter& painter) const;

    Patch patch() const { return m_patch; }
    const std::string& name() const { return m_name; }
    BankSet& bankSet() { return m_bank_set; }
    // 0 none, 1 the down arrow held, 2 the up arrow held.
    int arrow() const { return m_arrow; }
    bool keyStep() const { return m_key_step; }

    // IValueHolder: the patch as one value; a patch is never sent back from a cache.
    std::vector<int> heldValues() const override;
    void sendHeldValues(const std::vector<int>& values) override;

    void MidiReceive() override;
    using MidiClient::onReceive;
    using MidiClient::onSend;
    // A patch change the device sent or received is shown when the item has neither address
    // nor controller, it came on the item's channel (-1: the device's receive channel) and its
    // bank is in the bank set.
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;
    // The name's characters from any port; the three patch bytes only from the device's input.
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;
    void performValueChange(int value, int index) override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onKeyUp(const KeyEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    int accessibilityId() const override { return 4; }

    // Emitted by browse when "disable_browse" is set.
    qv::signal<> m_browse;
    // The time source of the menu's 50 ms rule; tests replace it.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

private:
    enum class Step { Next, Prev, FirstOfBank, LastOfBank, PrevBank, NextBank };

    // The patch the step gives from the current one; none from an empty bank set.
    Patch stepped(Step step) const;
    // Shows the patch, lets 1 ms of events run, then sends it normally, while the selector
    // lives.
    void showAndSend(Patch patch, SendMethod method);
    bool followsPatchChanges() const;
    void followPatchChange(Patch patch, int channel);
    void drawDeleted(ui::Painter& painter, ui::Rect rect) const;

    int m_arrow = 0;
    bool m_key_step = false;
    Patch m_patch = Patch(Patch::kNone);
    BankSet m_bank_set;
    std::array<int, 3> m_received{-1, -1, -1};
    std::string m_name;
    DropDownGate m_dropGate;
};
