/*
 * Cuts a byte stream into whole messages, keeping an unfinished one between calls so that a
 * message may span packets.
 */
#include "support/piano/PianoInput.h"

namespace kvtest {

void PianoInput::feed(std::span<const uint8_t> bytes, const Handler& handler) {
    for (const uint8_t b : bytes) {
        if (b >= 0xF8)
            continue;
        if (b == 0xF7 && !m_message.empty() && m_message[0] == 0xF0) {
            m_message.push_back(b);
            handler(m_message);
            m_message.clear();
        } else if (b >= 0x80) {
            // A status byte ends whatever was open; of the system messages only F0 starts one.
            m_message.clear();
            if (b <= 0xF0)
                m_message.push_back(b);
            const int kind = b & 0xF0;
            // A length of 0 never equals the size of a message with bytes in it, so a
            // system-exclusive message ends only at F7 or another status byte.
            m_length = b == 0xF0 ? 0 : kind == 0xC0 || kind == 0xD0 ? 2 : 3;
        } else if (!m_message.empty()) {
            m_message.push_back(b);
            if (m_message.size() == m_length) {
                handler(m_message);
                m_message.clear();
            }
        }
    }
}

} // namespace kvtest
