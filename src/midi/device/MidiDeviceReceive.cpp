/*
 * Takes incoming MIDI on the receive thread and moves it to the main thread, where the onReceive
 * hooks hand it to the hub. Short messages pass the filters first; bank selects and program
 * changes are then folded into one patch per channel, and the rest is posted as it came. A
 * system-exclusive message is tested as an identity reply, then offered to a waiting request, and
 * otherwise posted as a copy. Along the way, playing is passed on between the main and the aux
 * ports.
 */
#include "midi/device/MidiDevice.h"
#include "midi/device/MidiDeviceImpl.h"
#include "midi/hub/MidiApp.h"

namespace {

// Live playing that the thru passes on: channel voice messages and the timing clock.
bool IsThruMessage(uint8_t status) {
    return (status >= 0x80 && status <= 0xEF) || status == 0xF8;
}

bool IsIdentityReply(std::span<const uint8_t> m) {
    // The size test stands first because the indexing relies on it. The device number in m[2] is
    // not compared, so a reply from whatever number is accepted.
    return m.size() >= 5 && m.front() == 0xF0 && m.back() == 0xF7 && m[1] == 0x7E && m[3] == 0x06 &&
           m[4] == 0x02;
}

} // namespace

void MidiDevice::drvReceive(MidiInPort& port, MidiMessage message) {
    const uint8_t status = message.status();
    bool absorbed = false;
    if (status <= 0xF7) {
        std::shared_ptr<const impl::Processors> filters;
        {
            std::lock_guard lock(m_impl->m_processorMutex);
            filters = m_impl->m_processors;
        }
        bool pass = true;
        // The filter is called before pass is read, so each one sees the message even after an
        // earlier one refused it.
        for (IMidiProcessor* filter : *filters)
            pass = filter->processMessage(port, message) && pass;
        if (!pass)
            return;
        if (impl::IsPatchPart(message)) {
            absorbed = true;
            int32_t patch = 0;
            {
                std::lock_guard lock(m_impl->m_patchMutex);
                patch = impl::Track(m_impl->m_receivePatches, message);
            }
            // A program change before any bank select on its channel is only remembered.
            if ((status & 0xF0) == 0xC0 && impl::IsComplete(patch))
                asyncReceive(port, Patch(static_cast<uint32_t>(patch)), status & 0x0F);
        }
    }
    // Bank selects and program changes still pass here, though they are not posted as single
    // messages. The clock 0xF8 is the reverse case: passed on, but not posted.
    if (m_auxMode == 0 && IsThruMessage(status)) {
        if (&port == &MidiIn && hasKeyboard() && AuxOut.isOpen())
            AuxOut.drvSend(message);
        else if (&port == &AuxIn && m_auxThruOpen && MidiOut.isOpen())
            postToMain([this, message] { auxThru(message); });
    }
    if (status < 0xF8 && !absorbed)
        asyncReceive(port, message);
}

void MidiDevice::auxThru(MidiMessage message) {
    const uint8_t status = message.status();
    if (status >= 0x80 && status <= 0xEF && m_receiveType == 1) {
        // The incoming channel is replaced: 0x93 goes out as 0x90 to 0x97, one copy for each of
        // the first eight channels.
        for (uint8_t ch = 0; ch < 8; ++ch)
            MidiOut.drvSend(MidiMessage(static_cast<uint8_t>((status & 0xF0) | ch), message.data1(),
                                        message.data2()));
        return;
    }
    MidiOut.drvSend(message);
}

void MidiDevice::drvReceive(MidiInPort& port, std::span<const uint8_t> sysex) {
    if (IsIdentityReply(sysex)) {
        std::string model = checkId(sysex);
        if (model.empty())
            return;
        // Stored before the model is handed on, so the firmware text is already there when a
        // request or connectModel acts on the reply.
        setFirmware(checkVersion(sysex));
        if (!m_impl->m_sysex.onId(model, port))
            postToMain([this, model] { connectModel(model); });
        return;
    }
    if (m_impl->m_sysex.waitsSysex()) {
        // While a request waits, every system-exclusive message is its to take or to drop.
        m_impl->m_sysex.onSysex(Sysex(sysex), port);
        return;
    }
    if (&port == &AuxIn && m_auxThruOpen && m_auxMode == 0 && MidiOut.isOpen()) {
        Buffer copy(sysex);
        postToMain([this, copy] { MidiOut.drvSend(copy); });
    }
    asyncReceive(port, sysex);
}

void MidiDevice::asyncReceive(MidiInPort& port, MidiMessage message) {
    // The port is captured by reference, so it must still exist when the task runs.
    postToMain([this, &port, message] { onReceive(port, message); });
}

void MidiDevice::asyncReceive(MidiInPort& port, std::span<const uint8_t> sysex) {
    Buffer copy(sysex);
    postToMain([this, &port, copy] { sysexHandOff(port, copy); });
}

void MidiDevice::asyncReceive(MidiInPort& port, Patch patch, int channel) {
    postToMain([this, &port, patch, channel] {
        // The hook takes the channel by reference, so it gets a local copy; a change it makes ends
        // with this task.
        int ch = channel;
        onReceive(port, patch, ch);
    });
}

void MidiDevice::drvReceive(MidiInPort& port, Patch& patch, int& channel) {
    asyncReceive(port, patch, channel);
}

void MidiDevice::sysexHandOff(MidiInPort& port, const Buffer& bytes) {
    const Sysex message(bytes.subspan(0));
    // Bulk data reaches the hooks only through a bulk request; messages without a data area
    // (universal messages among them) never.
    if (message.dataSize() > 0 && !message.isValidBulk())
        onReceive(port, message);
}

void MidiDevice::onReceive(MidiInPort& port, MidiMessage message) {
    if (MidiApp* hub = theMidiApp())
        hub->onReceive(port, message);
}

void MidiDevice::onReceive(MidiInPort& port, const Sysex& message) {
    if (MidiApp* hub = theMidiApp())
        hub->onReceive(port, message);
}

void MidiDevice::onReceive(MidiInPort& port, Patch patch, int& channel) {
    if (MidiApp* hub = theMidiApp())
        hub->onReceive(port, patch, channel);
}
