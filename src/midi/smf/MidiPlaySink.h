#pragma once

#include "core/values/Buffer.h"
#include "midi/messages/MidiMessage.h"

#include <cstdint>

// Where a playing MIDI file sends its messages: the instrument's main output. A closed output
// drops the messages without a word; playback goes on.
class MidiPlaySink {
public:
    virtual ~MidiPlaySink() = default;
    // A short message as a normal send (the output may change or absorb it).
    virtual void sendShort(MidiMessage message) = 0;
    // A whole system-exclusive message, 0xF0 first.
    virtual void sendSysex(const Buffer& message) = 0;
    // All Notes Off and then All Sound Off on one channel.
    virtual void sendSoundsOff(int channel) = 0;
};

// Told when playback starts or stops and when the play position moves.
class MidiPlayObserver {
public:
    virtual ~MidiPlayObserver() = default;
    virtual void onPlayState(bool playing) = 0;
    virtual void onPlayPosition() = 0;
};
