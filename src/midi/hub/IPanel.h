#pragma once

#include "midi/messages/MidiClient.h"

#include <cstdint>
#include <string>

// The panel types that the hub's panel events name; the panels and controls define them.
class AbstractPanel;
class TabPanel;
class IMidiCtrl;
class ParamMenu;
struct CommonInfo;
namespace ui {
class BoxLayout;
} // namespace ui

// A panel of parameter controls as the MIDI hub sees it: it hears what the device sends and
// receives (the MidiClient hooks) and the parameter changes the device reports (SynthClient),
// always on the main thread. A panel registers with the hub once it is laid out and
// unregisters when its controls are cleared; the hub never deletes one.
class IPanel : public MidiClient, public SynthClient {
public:
    // True while the panel holds no controls; the hub does not register such a panel.
    virtual bool isEmpty() const = 0;
    // Shows the text for the parameter items at the address; a panel without such items
    // ignores it.
    virtual void setAddressItems(uint32_t /*address*/, const std::string& /*text*/) {}
};
