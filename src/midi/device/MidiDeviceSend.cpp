/*
 * Prepares outgoing MIDI and turns parameter access into system-exclusive messages. The canSend
 * hooks fold bank selects and program changes into whole patches, ask the hub about the other
 * items and fill in the device number. Plain changes and requests are built as a Sysex and sent on
 * MidiOut without waiting for a reply, while the sync calls go through the request matcher and
 * return its result. The string and bit helpers combine these two ways.
 */
#include "core/text/StringUtils.h"
#include "midi/device/MidiDevice.h"
#include "midi/device/MidiDeviceImpl.h"
#include "midi/hub/MidiApp.h"

// One byte each holds bank MSB, bank LSB and program. From 0xFFFFFF, MSB 63, LSB 2 and program 5
// give 0x3FFFFF, 0x3F02FF and 0x3F0205; a later program change 6 gives 0x3F0206 and keeps the
// bank. Callers test IsPatchPart first, since another message would land in the LSB, and hold
// m_patchMutex.
int32_t MidiDevice::impl::Track(std::array<int32_t, 16>& patches, MidiMessage message) {
    const uint8_t status = message.status(), d1 = message.data1(), d2 = message.data2();
    int32_t& patch = patches[status & 0x0F];
    if ((status & 0xF0) == 0xC0)
        patch = (patch & 0xFFFF00) | d1;
    else if (d1 == 0)
        patch = (patch & 0x00FFFF) | int32_t{d2} << 16;
    else
        patch = (patch & 0xFF00FF) | int32_t{d2} << 8;
    return patch;
}

bool MidiDevice::foldPatch(MidiOutPort& port, MidiMessage message) {
    int32_t patch = 0;
    {
        std::lock_guard lock(m_impl->m_patchMutex);
        patch = impl::Track(m_impl->m_sendPatches, message);
    }
    // The instrument always gets bank MSB, bank LSB and program together, once the program
    // change completes them.
    if ((message.status() & 0xF0) == 0xC0 && impl::IsComplete(patch)) {
        Patch whole(static_cast<uint32_t>(patch));
        int channel = message.status() & 0x0F;
        port.sendPatch(whole, channel, SendMethod::Normal);
    }
    // False in both cases: the single part must not go out by itself, so a bank select waits here
    // for its program change.
    return false;
}

bool MidiDevice::canSend(MidiOutPort& port, MidiMessage& message, SendMethod method) {
    if (impl::IsPatchPart(message))
        return foldPatch(port, message);
    MidiApp* hub = theMidiApp();
    return hub ? hub->canSend(port, message, method) : true;
}

bool MidiDevice::canSend(MidiOutPort& port, Sysex& message, SendMethod method) {
    MidiApp* hub = theMidiApp();
    const bool ok = hub ? hub->canSend(port, message, method) : true;
    // A low nibble of 0 marks an open device number: with m_deviceId 3, 0x10 becomes 0x13. A
    // nonzero nibble is kept, and a message the hub refused is left as it is.
    if (ok && hasDeviceId() && message.size() >= 4 && (message[2] & 0x0F) == 0)
        message[2] = static_cast<uint8_t>((message[2] & 0x70) | (m_deviceId & 0x7F));
    return ok;
}

bool MidiDevice::canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) {
    MidiApp* hub = theMidiApp();
    return hub ? hub->canSend(port, patch, channel, method) : true;
}

void MidiDevice::onSend(MidiOutPort& port, MidiMessage message) {
    if (MidiApp* hub = theMidiApp())
        hub->onSend(port, message);
}

void MidiDevice::onSend(MidiOutPort& port, const Sysex& message) {
    if (MidiApp* hub = theMidiApp())
        hub->onSend(port, message);
}

void MidiDevice::onSend(MidiOutPort& port, Patch patch, int& channel) {
    if (MidiApp* hub = theMidiApp())
        hub->onSend(port, patch, channel);
}

bool MidiDevice::paramChange(const MidiParam& param, int value, SendMethod method) {
    if (param.effectiveAddress() == 0xFFFFFFFF)
        return false;
    Sysex message;
    return message.createParamChange(param, value) && MidiOut.sendSysex(message, method);
}

bool MidiDevice::paramRequest(const MidiParam& param) {
    if (param.effectiveAddress() == 0xFFFFFFFF)
        return false;
    Sysex message;
    return message.createParamRequest(param) && MidiOut.sendSysex(message, SendMethod::Normal);
}

bool MidiDevice::bulkRequest(uint32_t address) {
    if (address == 0xFFFFFFFF)
        return false;
    Sysex message;
    return message.createBulkRequest(address) && MidiOut.sendSysex(message, SendMethod::Normal);
}

bool MidiDevice::syncBulkRequest(BulkDump& dump, uint32_t address, bool append) {
    return address != 0xFFFFFFFF && m_impl->m_sysex.bulkRequest(dump, address, append);
}

std::string MidiDevice::syncIdRequest(MidiOutPort* out, std::string* portName) {
    return m_impl->m_sysex.idRequest(out ? out : &MidiOut, portName);
}

int MidiDevice::syncParamRequest(const MidiParam& param) {
    return m_impl->m_sysex.paramRequest(param);
}

int MidiDevice::syncParamsRequest(std::span<const MidiParam> params) {
    return m_impl->m_sysex.paramsRequest(params);
}

void MidiDevice::setStringParam(uint32_t address, int length, const std::string& text) {
    for (int i = 0; i < length; ++i) {
        const uint32_t at = address + static_cast<uint32_t>(i);
        if (at == 0xFFFFFFFF)
            continue;
        const size_t pos = static_cast<size_t>(i);
        // All length positions are written, so old characters do not remain: "AB" with length 4
        // sends 65, 66, 0, 0. Longer text is cut.
        const int value = pos < text.size() ? static_cast<signed char>(text[pos]) : 0;
        paramChange(MidiParam(at, 1, false), value, SendMethod::Normal);
    }
}

std::string MidiDevice::getStringParam(uint32_t address, int length) {
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), ' ');
    for (int i = 0; i < length; ++i) {
        const int value =
            m_impl->m_sysex.paramRequest(MidiParam(address + static_cast<uint32_t>(i), 1, false));
        // A zero or a failed request leaves the space in place, so the zero padding written by
        // setStringParam is trimmed away at the end.
        if (value > 0)
            text[static_cast<size_t>(i)] = static_cast<char>(value & 0xFF);
    }
    return vx<char>::trim(text);
}

void MidiDevice::setParamBit(const MidiParam& param, int bit, bool on) {
    if (param.effectiveAddress() == 0xFFFFFFFF || bit < 0 || bit > 31)
        return;
    const int value = m_impl->m_sysex.paramRequest(param);
    // Without the current value the other bits are unknown, so nothing is written. Otherwise a
    // value of 5 becomes 7 with bit 1 on, or 4 with bit 0 off.
    if (value == -1)
        return;
    const uint32_t mask = 1u << bit;
    const uint32_t bits = static_cast<uint32_t>(value);
    paramChange(param, static_cast<int>(on ? bits | mask : bits & ~mask), SendMethod::Normal);
}
