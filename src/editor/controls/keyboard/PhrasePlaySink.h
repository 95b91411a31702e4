#pragma once

#include "midi/smf/MidiDevicePlaySink.h"

// The keyboard dialog's phrase output: the device's main output, marking the time it is busy
// sending, so that the dialog can tell the phrase's own messages (its start-up resets and the
// looped notes) from what is played, and never records them into the phrase again. Main thread.
class PhrasePlaySink : public MidiDevicePlaySink {
public:
    using MidiDevicePlaySink::MidiDevicePlaySink;

    void sendShort(MidiMessage message) override {
        const Sending mark(m_sending);
        MidiDevicePlaySink::sendShort(message);
    }
    void sendSoundsOff(int channel) override {
        const Sending mark(m_sending);
        MidiDevicePlaySink::sendSoundsOff(channel);
    }
    // True while the phrase's own message goes out.
    bool isSending() const { return m_sending; }

private:
    struct Sending {
        explicit Sending(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~Sending() { m_flag = m_was; }
        Sending(const Sending&) = delete;
        Sending& operator=(const Sending&) = delete;
        bool& m_flag;
        bool m_was;
    };
    bool m_sending = false;
};
