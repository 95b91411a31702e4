#pragma once

#include "core/ini/IniFile.h"
#include "core/text/StringHash.h"
#include "core/xml/XmlDocument.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/device/SysexSignal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// The private part of MidiDevice.
struct MidiDevice::impl {
    static constexpr int32_t NO_PATCH = 0x00FFFFFF;
    using Processors = std::vector<IMidiProcessor*>;

    explicit impl(MidiDevice* owner) : m_owner(owner), m_sysex(owner) {
        m_sendPatches.fill(NO_PATCH);
        m_receivePatches.fill(NO_PATCH);
    }

    // Bank select MSB or LSB, or a program change: the messages that Track folds.
    static bool IsPatchPart(MidiMessage message) {
        const uint8_t kind = message.status() & 0xF0;
        return kind == 0xC0 || (kind == 0xB0 && (message.data1() == 0 || message.data1() == 32));
    }
    // Folds a bank select or program change into the channel's patch; returns the patch.
    static int32_t Track(std::array<int32_t, 16>& patches, MidiMessage message);
    static bool IsComplete(int32_t patch) { return (patch & 0x808080) == 0; }

    MidiDevice* m_owner;
    // Value tables by name, made on first use; banks by number, registered by the bank sets.
    std::unordered_map<std::string, std::unique_ptr<DeviceTable>, qv::string_view_hash,
                       qv::equal_to>
        m_tables;
    std::unordered_map<uint16_t, std::unique_ptr<DeviceBank>> m_banks;
    XmlDocument m_xml;
    IniFile m_ini;
    SysexSignal m_sysex;
    std::mutex m_patchMutex; // guards both tracking arrays: several threads send and receive
    std::array<int32_t, 16> m_sendPatches{};
    std::array<int32_t, 16> m_receivePatches{};
    // Swapped whole on the main thread; the MIDI thread walks the list it took.
    std::mutex m_processorMutex;
    std::shared_ptr<const Processors> m_processors = std::make_shared<Processors>();
};
