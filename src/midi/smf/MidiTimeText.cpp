/*
 * Converts between tick counts and musical positions or durations, as numbers and as
 * colon-separated text, using the document's beats per bar and ticks per beat. Positions are
 * zero-based inside and show bar and beat from one; ticks count from zero in both. Reading a
 * position goes through getTicks, and out-of-range results are clamped rather than wrapped.
 */
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"
#include "midi/smf/MidiDocument.h"

#include <algorithm>
#include <cstdint>

namespace {

// An optional minus sign and decimal digits; anything else gives 0.
int ReadField(const std::string& text) {
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        // Capping at every digit keeps the product far from overflow however long the text is, and
        // the result fits an int with either sign.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1000000000);
    }
    return int(text[0] == '-' ? -value : value);
}

int OneBased(int value) {
    // 5 gives 4; 1, 0 and negative values all give 0, so a bar or beat read from text is never
    // negative.
    return value < 2 ? 0 : value - 1;
}

// Keeps a tick count computed from user text within an int.
int Clamped(int64_t value) {
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

int MIDI_Document::getTicks(const MidiTime& time) const {
    return Clamped((int64_t(time.bar) * m_numerator + time.beat) * m_ticksPerBeat + time.tick);
}

MidiTime MIDI_Document::getMidiTime(double ticks) const {
    const int t = int(ticks);
    const int64_t perBar = int64_t(m_ticksPerBeat) * m_numerator;
    // Both values are divisors below, so a zero resolution or numerator gives the zero position
    // instead of dividing by zero.
    if (m_ticksPerBeat == 0 || perBar == 0)
        return {};
    // With 4 beats of 480 ticks, 2890 is 1 bar of 1920 and 970 left: beat 2, tick 10.
    const int64_t inBar = t % perBar;
    return {int32_t(t / perBar), int32_t(inBar / m_ticksPerBeat), int32_t(inBar % m_ticksPerBeat)};
}

std::string MIDI_Document::printMidiTime(const MidiTime& time) const {
    if (time.bar < 0 || time.beat < 0 || time.tick < 0)
        return {};
    const int largest = tickRate() ? tickRate() : 100;
    return qv::sprintf("%d:%d:%s", time.bar + 1, time.beat + 1, ZeroPaddedInt(time.tick, largest));
}

std::string MIDI_Document::printMidiDuration(const MidiTime& time) const {
    const int beats = m_numerator * time.bar + time.beat;
    // Without whole beats only the tick is printed, which parseMidiDuration reads back as ticks.
    if (beats <= 0)
        return qv::sprintf("%d", time.tick);
    const int largest = tickRate() ? tickRate() : 100;
    return qv::sprintf("%d:%s", beats, ZeroPaddedInt(time.tick, largest));
}

int MIDI_Document::parseMidiTime(const std::string& text) const {
    const qv::vector<std::string> fields = vx<char>::split(text, ':');
    const int bar = fields.size() > 0 ? OneBased(ReadField(fields[0])) : 0;
    const int beat = fields.size() > 1 ? OneBased(ReadField(fields[1])) : 0;
    const int tick = fields.size() > 2 ? ReadField(fields[2]) : 0;
    return getTicks({bar, beat, tick});
}

int MIDI_Document::parseMidiDuration(const std::string& text) const {
    const qv::vector<std::string> fields = vx<char>::split(text, ':');
    if (fields.empty())
        return 0;
    // Fields are taken from the end, so a lone number is ticks: at 480 per beat "30" gives 30 and
    // "2:030" gives 990.
    const int ticks = ReadField(fields.back());
    const int beats = fields.size() > 1 ? ReadField(fields[fields.size() - 2]) : 0;
    return Clamped(int64_t(beats) * m_ticksPerBeat + ticks);
}
