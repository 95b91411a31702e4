#include "midi/ports/alsa/AlsaEventCodec.h"

#include <algorithm>

AlsaEventEncoder::AlsaEventEncoder(size_t bufferSize) {
    if (snd_midi_event_new(bufferSize, &m_encoder) < 0)
        m_encoder = nullptr;
}

AlsaEventEncoder::~AlsaEventEncoder() {
    if (m_encoder)
        snd_midi_event_free(m_encoder);
}

bool AlsaEventEncoder::encode(std::span<const uint8_t> bytes,
                              const std::function<bool(snd_seq_event_t&)>& out) {
    if (!m_encoder)
        return true;
    while (!bytes.empty()) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        long used =
            snd_midi_event_encode(m_encoder, bytes.data(), static_cast<long>(bytes.size()), &event);
        if (used <= 0)
            return true;
        bytes = bytes.subspan(static_cast<size_t>(used));
        if (event.type != SND_SEQ_EVENT_NONE && !out(event)) {
            // The rest of a message cut short must not open the next one.
            snd_midi_event_reset_encode(m_encoder);
            return false;
        }
    }
    return true;
}

AlsaEventDecoder::AlsaEventDecoder() : m_bytes(64) {
    if (snd_midi_event_new(0, &m_decoder) < 0) {
        m_decoder = nullptr;
        return;
    }
    // Without this the decoder leaves out a status byte equal to the previous one, and every
    // packet we hand on must stand on its own.
    snd_midi_event_no_status(m_decoder, 1);
}

AlsaEventDecoder::~AlsaEventDecoder() {
    if (m_decoder)
        snd_midi_event_free(m_decoder);
}

std::span<const uint8_t> AlsaEventDecoder::decode(const snd_seq_event_t& event) {
    if (!m_decoder)
        return {};
    if (snd_seq_ev_is_variable(&event) && event.data.ext.len > m_bytes.size())
        m_bytes.resize(event.data.ext.len);
    long size =
        snd_midi_event_decode(m_decoder, m_bytes.data(), static_cast<long>(m_bytes.size()), &event);
    if (size <= 0)
        return {};
    return std::span<const uint8_t>(m_bytes.data(), static_cast<size_t>(size));
}
