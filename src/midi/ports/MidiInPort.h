#pragma once

#include "midi/ports/MidiPort.h"

#include <memory>

// An input port: receives on the MIDI service's receive thread, splits short messages,
// reassembles system-exclusive messages and hands each message to the device there. Built with
// a null device it receives but hands on nothing.
class MidiInPort : public MidiPort {
public:
    explicit MidiInPort(IMidiPortDevice* device);
    ~MidiInPort() override; // closes the port

    bool isIn() const override { return true; }
    bool open() override;
    // Disconnects and disposes the port; once it returns the device gets nothing more from it.
    // The reassembly of an unfinished system-exclusive message is kept.
    void close() override;
    bool isOpen() const;
    // Same service port; two closed ports are equal.
    bool operator==(const MidiInPort& other) const;

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};
