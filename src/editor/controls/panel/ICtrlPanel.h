#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Geometry.h"

#include <memory>
#include <span>
#include <string>

class BulkDump;
class IMidiCtrl;
class IPanel;
class Iter;
class MidiDevice;
struct LaunchInfo;
struct ParamInfo;
namespace ui {
class Dialog;
} // namespace ui

// The panel as its controls see it: its looks and layout metrics, the dump it edits, its
// iterator, the rules it applies when a control's value changes, and the panel dialogs that a
// control opens for a launch record. The panels implement it; a control finds it by casting
// the device client it was built with. Main thread only.
class ICtrlPanel {
public:
    virtual ~ICtrlPanel() = default;

    virtual bool isGrayed() const = 0;
    virtual void setGrayed(bool grayed) = 0;
    // The panel itself is marked deleted.
    virtual bool isPanelDeleted() const = 0;
    // An invisible grouping panel.
    virtual bool isGhost() const = 0;
    virtual ui::Direction direction() const = 0;
    // The panel this one sits in; null for a top-level panel.
    virtual ICtrlPanel* enclosingPanel() const = 0;
    // The top of the panel's "spacing_y" metric, in UI units.
    virtual int spacingY() const = 0;
    // The stored sound the panel edits instead of the piano's edit buffer; null for none.
    virtual BulkDump* editBufferDump() const = 0;
    virtual const Iter& iter() const = 0;
    // The panel as the MIDI hub knows it, for the hub's focus notice.
    virtual IPanel* hubPanel() = 0;
    // The panel's controls in definition order (the control being built is not yet among them).
    virtual std::span<IMidiCtrl* const> controls() const = 0;

    // Re-applies the enabling and showing rules of the other items after source changed.
    virtual void changeEnabling(IMidiCtrl* source) = 0;
    // A control's value was changed by the user.
    virtual void onValueChanged(IMidiCtrl* ctrl, int value, int index) = 0;
    // A control shows a new value, from the user or from the device; a panel passes it on to
    // the hub.
    virtual void onValueUpdated(IMidiCtrl* /*ctrl*/, int /*value*/, int /*index*/) {}
    // Asks the piano again for the values of a group of items (RequestGroup's rule).
    virtual void requestGroup(int group) = 0;
    // Keeps the values of the controls of the group (-1: all) before a patch change, which
    // makes the piano load the values of the new patch; restoreCache sends them back. A panel
    // without a cache does nothing.
    virtual void cacheGroup(int /*group*/) {}
    virtual void restoreCache() {}
    // Emitted with the parameter and the value after a control sent a user change.
    virtual qv::signal<ParamInfo, int>& paramChangedSignal() = 0;

    // True when the panel is shown by a panel dialog that runs modally: what it opens runs
    // modally too.
    virtual bool isInModalDialog() const = 0;
    // A new panel dialog over the panel's window for the launch record, not yet shown; the
    // launching address is -1 when no value chose the section. Null when the panel cannot
    // open one.
    virtual std::unique_ptr<ui::Dialog> createPanelDlg(const LaunchInfo& launch, int address,
                                                       bool last) = 0;

    // The first control from first on whose title (or the title of the caption label in front
    // of it) is title, of the kind (an ItemType; -1 for any kind); a label only when labels are
    // asked for (kind 0). Null when none matches.
    IMidiCtrl* itemFromTitle(const std::string& title, int kind, int first = 0) const;
    // The control added last; null for a panel without controls.
    IMidiCtrl* lastControl() const;
};

// The rule behind an item's "request": group 0 asks nothing, and nothing is asked while the
// device has no connected model; group -1 asks every control for its value, any other group
// the controls of that group.
void RequestGroup(std::span<IMidiCtrl* const> controls, const MidiDevice* device, int group);
