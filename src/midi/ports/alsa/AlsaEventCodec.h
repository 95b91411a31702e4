#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Turns the bytes of our packets into ALSA sequencer events. The encoder keeps the state of an
// unfinished message from one call to the next; a system-exclusive message becomes one event
// per buffer size of bytes, and a real-time byte inside a message becomes an event of its own.
class AlsaEventEncoder {
public:
    explicit AlsaEventEncoder(size_t bufferSize);
    ~AlsaEventEncoder();
    AlsaEventEncoder(const AlsaEventEncoder&) = delete;
    AlsaEventEncoder& operator=(const AlsaEventEncoder&) = delete;

    // False when ALSA could not make the encoder; it then encodes nothing.
    bool valid() const { return m_encoder != nullptr; }
    // Hands each complete event to out as soon as it is complete. A system-exclusive event
    // points into the encoder's buffer, which the next event overwrites: out must send it
    // before it returns. When out answers false (the event was not sent) the encoding stops
    // there, the unfinished message is forgotten and the result is false.
    bool encode(std::span<const uint8_t> bytes, const std::function<bool(snd_seq_event_t&)>& out);

private:
    snd_midi_event_t* m_encoder = nullptr;
};

// Turns one ALSA sequencer event back into raw MIDI bytes, every message with its status byte.
class AlsaEventDecoder {
public:
    AlsaEventDecoder();
    ~AlsaEventDecoder();
    AlsaEventDecoder(const AlsaEventDecoder&) = delete;
    AlsaEventDecoder& operator=(const AlsaEventDecoder&) = delete;

    // The event's bytes, valid until the next call; empty for events that carry no MIDI bytes
    // (or when the decoder could not be made).
    std::span<const uint8_t> decode(const snd_seq_event_t& event);

private:
    snd_midi_event_t* m_decoder = nullptr;
    std::vector<uint8_t> m_bytes;
};
