/*
 * Sends come in two layers: the `drvSend` overloads check a message, then hold it in the queue or
 * hand it to the service, while the sends above them ask the device first and report to it
 * afterwards. The convenience sends build a short message and go through `sendReported`. While the
 * queue is on, `drvSend` returns false for what it holds, so the device gets no report of it;
 * `flush` later sends the held bytes in one go. `open` has to succeed first, since a zero `m_port`
 * makes the sends return early.
 */
#include "midi/ports/MidiOutPort.h"
#include "core/app/VDebug.h"
#include "core/text/Format.h"
#include "midi/ports/IMidiPortDevice.h"
#include "midi/ports/MidiOutQueue.h"
#include "midi/ports/MidiWire.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr uint8_t kAllNotesOff = 123;

// The channel is masked to four bits, so 0x90 with channel 17 gives 0x91. Data is only cut to
// eight bits: 200 stays 200 and `drvSend` then refuses it.
MidiMessage ChannelMessage(int status, int channel, int data1, int data2 = 0) {
    return MidiMessage(uint8_t(status | (channel & 0x0F)), uint8_t(data1), uint8_t(data2));
}

} // namespace

struct MidiOutPort::impl {
    impl(MidiOutPort* owner, MidiOutPauses pauses) : m_owner(owner), m_pauses(std::move(pauses)) {}

    bool send(MidiPacketList packets) { return m_service->send(m_port, m_destination, packets); }
    void pause(int ms) {
        // A pause of 0 or less does not even call the `sleep` function.
        if (ms <= 0)
            return;
        if (m_pauses.sleep)
            m_pauses.sleep(ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    bool sendSysex(const Buffer& bytes, bool withLock);

    MidiOutQueue m_queue;
    MidiOutPort* m_owner;
    std::mutex m_sysexMutex;
    // Set only while `m_port` is nonzero, so `m_port` is checked before anything uses it.
    std::shared_ptr<MidiService> m_service;
    MidiPortRef m_port = 0;
    MidiEndpointRef m_destination = 0;
    MidiOutPauses m_pauses;
};

// `withLock` is false for `flush`, which then also skips the device's wait. The pause after a long
// send applies either way.
bool MidiOutPort::impl::sendSysex(const Buffer& bytes, bool withLock) {
    // The lock spans the first packet through the device's pause, so that the instrument has
    // taken one message before the next one starts.
    std::unique_lock lock(m_sysexMutex, std::defer_lock);
    if (withLock)
        lock.lock();
    ByteSpan all = bytes.subspan(0);
    bool sent = false;
    // With a limit of 256 bytes, a message of 256 goes as one packet with no pause, while one of
    // 257 is cut and followed by the pause.
    if (all.size() <= kMaxPacketBytes) {
        const MidiPacket packet{all};
        sent = send({&packet, 1});
    } else {
        sent = send(CutIntoPackets(all, kMaxPacketBytes));
        if (sent)
            pause(m_pauses.afterLongSysexMs);
    }
    // A message the service did not take gives the instrument nothing to digest.
    if (!sent)
        return false;
    IMidiPortDevice* device = m_owner->device();
    // The mutex is still held here and is not recursive, so `waitSysex` must not send another
    // system-exclusive message directly on this port.
    if (withLock && device)
        device->waitSysex(bytes);
    return true;
}

MidiOutPort::MidiOutPort(IMidiPortDevice* device, MidiOutPauses pauses)
    : MidiPort(device), m_impl(std::make_unique<impl>(this, std::move(pauses))) {}

MidiOutPort::~MidiOutPort() {
    close();
}

bool MidiOutPort::open() {
    int index = 0;
    auto service = beginOpen(index);
    if (!service)
        return false;
    MidiPortRef port = service->createOutputPort(m_name);
    if (!port)
        return false;
    MidiEndpointRef destination = endpointAt(*service, index);
    if (!destination) {
        // The port is not stored in the impl yet, so `close` would not find it; it has to be
        // disposed here.
        service->disposePort(port);
        return false;
    }
    m_impl->m_service = service;
    m_impl->m_port = port;
    m_impl->m_destination = destination;
    return true;
}

void MidiOutPort::close() {
    if (!m_impl->m_port)
        return;
    // These go out while `m_port` is still set, since `drvSend` refuses everything once it is 0. A
    // second `close` returns above, so the destructor sends nothing more after an explicit one.
    for (int channel = 0; channel < 16; ++channel)
        sendReported(ChannelMessage(0xB0, channel, kAllNotesOff));
    m_impl->m_service->disposePort(m_impl->m_port);
    m_impl->m_port = 0;
    m_impl->m_destination = 0;
    m_impl->m_service.reset();
}

bool MidiOutPort::isOpen() const {
    return m_impl->m_port != 0;
}

bool MidiOutPort::operator==(const MidiOutPort& other) const {
    return m_impl->m_port == other.m_impl->m_port;
}

bool MidiOutPort::drvSend(MidiMessage message) {
    if (!m_impl->m_port)
        return false;
    const uint8_t bytes[3] = {message.status(), message.data1(), message.data2()};
    // Only the bytes the status takes are checked and sent: a program change (0xC0) takes two, so
    // whatever stands in data 2 does not matter.
    const size_t length = size_t(ShortMessageLength(bytes[0]));
    // A byte of 0x80 or more inside the message would reach the instrument as a status byte
    // (0xFF resets it); such a message is not sent.
    if (!IsStatusByte(bytes[0]) || (length > 1 && IsStatusByte(bytes[1])) ||
        (length > 2 && IsStatusByte(bytes[2])))
        return false;
    // Comes after the byte check, so a malformed message never enters the queue. The queue relies
    // on that, because it marks an empty controller slot with 0xFF.
    if (m_impl->m_queue.isOn()) {
        m_impl->m_queue.pushMessage(message.word());
        return false;
    }
    const MidiPacket packet{std::span<const uint8_t>(bytes, length)};
    return m_impl->send({&packet, 1});
}

bool MidiOutPort::drvSend(const Buffer& sysex) {
    if (!m_impl->m_port || sysex.empty())
        return false;
    if (m_impl->m_queue.isOn()) {
        m_impl->m_queue.pushBytes(sysex.subspan(0));
        return false;
    }
    return m_impl->sendSysex(sysex, true);
}

bool MidiOutPort::drvSend(Patch patch, int channel) {
    if (!patch.isValid())
        return false;
    // Both bank selects (controllers 0 and 32) go before the program change, because an instrument
    // applies the bank when the next program change arrives.
    bool sent = drvSend(ChannelMessage(0xB0, channel, 0, patch.msb()));
    drvSend(ChannelMessage(0xB0, channel, 32, patch.lsb()));
    drvSend(ChannelMessage(0xC0, channel, patch.program()));
    return sent;
}

bool MidiOutPort::sendMidiMessage(MidiMessage& message, SendMethod method) {
    IMidiPortDevice* d = device();
    if (d && !d->canSend(*this, message, method))
        return false;
    bool sent = drvSend(message);
    if (sent && method == SendMethod::Normal && d)
        d->onSend(*this, message);
    return sent;
}

bool MidiOutPort::sendSysex(Sysex& message, SendMethod method) {
    IMidiPortDevice* d = device();
    if (d && !d->canSend(*this, message, method))
        return false;
    // The cast picks the `drvSend` overload that takes raw bytes.
    bool sent = drvSend(static_cast<const Buffer&>(message));
    if (sent && method == SendMethod::Normal && d)
        d->onSend(*this, message);
    return sent;
}

bool MidiOutPort::sendPatch(Patch& patch, int& channel, SendMethod method) {
    IMidiPortDevice* d = device();
    // Settled before `canSend`, so that the device is asked about the real channel rather than -1;
    // without a device it is channel 0.
    if (channel == -1)
        channel = d ? d->rcvChannel() : 0;
    if (d && !d->canSend(*this, patch, channel, method))
        return false;
    bool sent = drvSend(patch, channel);
    if (sent && method == SendMethod::Normal) {
        // The instrument needs a moment to switch sounds before it takes more.
        m_impl->pause(m_impl->m_pauses.afterPatchMs);
        if (d)
            d->onSend(*this, patch, channel);
    }
    return sent;
}

bool MidiOutPort::idRequest() {
    const uint8_t deviceId = device() ? uint8_t(device()->deviceId()) : 0;
    Buffer request{0xF0, 0x7E, deviceId, 0x06, 0x01, 0xF7};
    return drvSend(request);
}

void MidiOutPort::flush() {
    if (!m_impl->m_port)
        return;
    Buffer scratch;
    // Taking empties the queue, and the bytes are not put back if the service refuses them.
    m_impl->m_queue.take(scratch);
    if (scratch.empty())
        return;
    const std::string name = qv::sprintf("play %d", scratch.size());
    qv::benchmark<VDebug> timing(name, 0.0016);
    // The held messages go as one run of bytes, so many short ones count as a long message: 100
    // notes of 3 bytes make 300, which is cut into packets and followed by the pause.
    m_impl->sendSysex(scratch, false);
}

void MidiOutPort::useQueue(bool on) {
    // Switching off keeps what is held, and a later `flush` still sends it.
    m_impl->m_queue.setOn(on);
}

void MidiOutPort::sendReported(MidiMessage message) {
    // The result is dropped. The by-value parameter gives `sendMidiMessage` the modifiable
    // variable its reference needs.
    sendMidiMessage(message, SendMethod::Normal);
}

void MidiOutPort::sendController(int controller, int value, int channel) {
    sendReported(ChannelMessage(0xB0, channel, controller, value));
}

void MidiOutPort::sendLocalControl(bool on, int channel) {
    sendReported(ChannelMessage(0xB0, channel, 122, on ? 127 : 0));
}

void MidiOutPort::sendNote(int note, int velocity, int channel) {
    // Without the lower bound, a velocity of -5 would become 251, which `drvSend` refuses, and the
    // note would not be ended.
    sendReported(ChannelMessage(0x90, channel, note, std::max(velocity, 0)));
}

void MidiOutPort::sendNoteOn(int note, int velocity, int channel) {
    // The velocity is passed on as it is, so -1 becomes 255 and nothing is sent.
    sendReported(ChannelMessage(0x90, channel, note, velocity));
}

void MidiOutPort::sendNoteOff(int note, int channel) {
    sendReported(ChannelMessage(0x90, channel, note, 0));
}

void MidiOutPort::songSelect(int song) {
    sendReported(MidiMessage(0xF3, uint8_t(song), 0));
}

void MidiOutPort::midiStart() {
    sendReported(MidiMessage(0xFA, 0, 0));
}

void MidiOutPort::midiStop() {
    sendReported(MidiMessage(0xFC, 0, 0));
}

void MidiOutPort::sendNotesOff(int channel) {
    sendReported(ChannelMessage(0xB0, channel, kAllNotesOff));
}

void MidiOutPort::sendSoundsOff(int channel) {
    sendReported(ChannelMessage(0xB0, channel, kAllNotesOff));
    sendReported(ChannelMessage(0xB0, channel, 120));
}

void MidiOutPort::resetControllers(int channel) {
    sendReported(ChannelMessage(0xB0, channel, 121));
}

void MidiOutPort::resetPitchBend(int channel) {
    // The low seven bits come first: 0x00 and 0x40 make 0x40 * 128 = 8192, the centre of the range
    // 0 to 16383.
    sendReported(ChannelMessage(0xE0, channel, 0x00, 0x40));
}

void MidiOutPort::resetControllersManually(int firstChannel, int lastChannel) {
    // A closed port does not even ask the device.
    if (!isOpen())
        return;
    const ControllerTable table;
    // The bounds keep the row index inside the 16 channels: first -3 and last 20 run over 0 to 15,
    // and a first above the last sends nothing.
    for (int channel = std::max(firstChannel, 0); channel <= std::min(lastChannel, 15); ++channel) {
        for (int controller = 0; controller < 100; ++controller) {
            uint8_t value = table.m_rows[size_t(channel)][size_t(controller)];
            // 0xFF marks a controller without a reset value; it could not be a data byte anyway.
            if (value != 0xFF)
                sendReported(ChannelMessage(0xB0, channel, controller, value));
        }
    }
}
