/*
 * Stands in for a MIDI device behind the ports under test. Messages arriving at an input port
 * become hex text in a list that a test can wait on, while the output port's questions and notices
 * become entries of an event log, the device's own or one shared with other recorders. The list
 * has its own mutex and condition variable, so delivery may happen on another thread than the
 * waiting test.
 */
#include "support/midi/FakePortDevice.h"

#include "midi/ports/MidiWire.h"
#include "support/midi/MidiBytes.h"

std::string ShortMessageText(MidiMessage message) {
    const uint8_t bytes[3] = {message.status(), message.data1(), message.data2()};
    // The length follows from the status byte, so a two-byte message such as C0 05 prints without
    // its unused third byte.
    return HexText(std::span<const uint8_t>(bytes, size_t(ShortMessageLength(bytes[0]))));
}

namespace {

std::string PatchText(Patch patch, int channel) {
    const uint8_t bytes[3] = {patch.msb(), patch.lsb(), patch.program()};
    return std::to_string(channel) + " " + HexText(bytes);
}

} // namespace

std::vector<std::string> FakePortDevice::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool FakePortDevice::waitForReceived(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The predicate is checked under the lock before any waiting, so messages that came earlier
    // count too.
    return m_arrived.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

void FakePortDevice::record(std::string message) {
    std::lock_guard lock(m_mutex);
    m_received.push_back(std::move(message));
    m_arrived.notify_all();
}

void FakePortDevice::drvReceive(MidiInPort&, MidiMessage message) {
    record(ShortMessageText(message));
}

void FakePortDevice::drvReceive(MidiInPort&, std::span<const uint8_t> sysex) {
    record(HexText(sysex));
}

bool FakePortDevice::canSend(MidiOutPort&, MidiMessage& message, SendMethod) {
    if (rewrite)
        rewrite(message);
    // Logged after the rewrite and before the answer, so the log shows the changed message, and
    // refused messages appear in it as well.
    m_log->add("canSend " + ShortMessageText(message));
    return !refuse;
}

bool FakePortDevice::canSend(MidiOutPort&, Sysex& message, SendMethod) {
    m_log->add("canSend " + HexText(message.subspan(0)));
    return !refuse;
}

bool FakePortDevice::canSend(MidiOutPort&, Patch& patch, int& channel, SendMethod) {
    if (rewritePatch)
        rewritePatch(patch, channel);
    m_log->add("canSend patch " + PatchText(patch, channel));
    return !refuse;
}

void FakePortDevice::onSend(MidiOutPort&, MidiMessage message) {
    m_log->add("onSend " + ShortMessageText(message));
}

void FakePortDevice::onSend(MidiOutPort&, const Sysex& message) {
    m_log->add("onSend " + HexText(message.subspan(0)));
}

void FakePortDevice::onSend(MidiOutPort&, Patch patch, int& channel) {
    m_log->add("onSend patch " + PatchText(patch, channel));
}

void FakePortDevice::waitSysex(const Buffer& sent) {
    // The hook runs before the entry is added, so whatever it logs itself stands ahead of the
    // "wait" line.
    if (onWait)
        onWait(sent);
    m_log->add("wait " + HexText(sent.subspan(0, 8)));
}
