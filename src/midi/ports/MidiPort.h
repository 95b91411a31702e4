#pragma once

#include "midi/ports/MidiPortList.h"
#include "midi/ports/MidiService.h"

#include <functional>
#include <memory>
#include <string>

class IMidiPortDevice;

// The name of this program's client of the MIDI service.
inline constexpr const char* kMidiClientName = "REDAR";

// A MIDI port of the device, chosen by the display name of a system port and kept in the
// settings under a key of its own. A port is made closed and unnamed; naming it closes it.
// No operation shows a message: failures give false and leave the port closed.
class MidiPort {
public:
    // The choice that means no port.
    static constexpr const char* NO_PORT = "(none)";

    explicit MidiPort(IMidiPortDevice* device) : m_device(device) {}
    MidiPort(const MidiPort&) = delete;
    MidiPort& operator=(const MidiPort&) = delete;
    virtual ~MidiPort() = default;

    // The device the port serves; may be null.
    IMidiPortDevice* device() const { return m_device; }
    virtual bool isIn() const = 0;
    // (Re)opens the system port of that name as the lists were last built; false when there
    // is no name, no such port, or the service refuses.
    virtual bool open() = 0;
    virtual void close() = 0;

    // Whether a port is chosen: the name is neither empty nor "(none)".
    bool hasName() const;
    const std::string& name() const { return m_name; }
    void setName(const std::string& name);
    // Names the port from the key at the top level of the settings file (closing it first);
    // no settings, or no such key, leave it unnamed.
    void fromRegistry(const std::string& key);
    // Keeps the port's name under the key at the top level of the settings file.
    void toRegistry(const std::string& key) const;
    // Accepts the list entry whose name equals the port's, byte for byte.
    std::function<bool(const MidiPortInfo&)> id() const;
    // The port layer reports no error in any case; kept for callers that ask it to be quiet.
    static void SuppressErrors(bool) {}

protected:
    // The first list entry accepted by `id`, or null.
    const MidiPortInfo* findIn(const qv::vector<MidiPortInfo>& list) const;
    // What `open` of either kind begins with: closes the port, finds its name in the list of
    // its kind (index gets the entry's endpoint index) and makes sure the client exists. The
    // service to open the port on; null when there is no name, no such port or no client.
    std::shared_ptr<MidiService> beginOpen(int& index);
    // The system endpoint of the port's kind (a source for an input port, else a destination)
    // at the index of a list entry; 0 when the service no longer lists it.
    MidiEndpointRef endpointAt(MidiService& service, int index) const;

    IMidiPortDevice* m_device;
    std::string m_name;
};
