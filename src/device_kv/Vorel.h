#pragma once

#include "midi/device/MidiDevice.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <unordered_map>

// The VU73 and DA88 pianos as a device: their identity check, the mapping of the 160 user
// sounds onto 20 memory pages of 8 slots, the patch texts, the settings sent at connection
// with the firmware warning, the tracking of the piano's receive channel, the wait after bulk
// messages, the re-addressing of dumps and the store commands. Nothing here shows a message
// but the firmware warning; failures give false or -1.
class Vorel : public MidiDevice {
public:
    static constexpr uint16_t USER_BANK = 0x7F7F;
    static constexpr uint32_t EDIT_BUFFER = 0x7F00;
    static constexpr int BulkDelay = 660; // ms after a sound selection before a request
    static constexpr std::array<const char*, 3> SECTION_NAMES = {"Piano", "E.Piano", "Sub"};

    Vorel();
    ~Vorel() override;

    // The overloads not declared here keep the base behaviour.
    using MidiDevice::canSend;
    using MidiDevice::onReceive;
    using MidiDevice::onSend;
    // A user-bank patch leaves as the piano's bank select and program change.
    bool canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;

    // The piano has one mode, always readable; it switches none (the base's setMode and
    // getBankMode).
    int getMode() const override { return 0; }
    int bankType(uint16_t) const override { return 0; }
    std::string bankTypeName(int type) const { return type == 0 ? "Sounds" : ""; }
    bool isUserBank(uint16_t bank) const override { return bank == USER_BANK; }
    bool isSoundBank(uint16_t bank) const { return bank == USER_BANK; }
    // Re-addresses a dump to the edit buffer or a memory slot, adding a missing header or
    // footer; false for an empty dump or the destination -1.
    bool setBulkAddress(BulkDump& dump, uint32_t destination) override;
    // The memory address of a patch (page << 8 | slot); 0xFFFFFFFF outside the bank map.
    uint32_t getPatchAddress(Patch patch) const override;
    uint32_t getIndexedAddress(uint32_t address, int index) const override {
        return address + 2 * static_cast<uint32_t>(index) + 1;
    }
    // A new, empty sound dump for kind 0; null for every other kind.
    std::unique_ptr<PatchDump> createPatchDump(int kind) override;
    std::string printPatch(Patch patch) const override;
    std::string printProgram(Patch patch) const override;
    std::string printPatchNumber(Patch patch) const override;
    std::string printProgramNumber(Patch patch) const override;
    // The user bank is "Sounds" and has no bank number text; other banks print as the base.
    std::string printBank(uint16_t bank) const override;
    std::string printBankNumber(uint16_t bank) const override;
    void storeAllPatches() override;
    void storePatch(Patch) override { storeAllPatches(); }
    void storeGlobal() override;
    bool hasDeviceId() const override { return false; }
    bool hasSecondaryPorts() const override { return false; }
    bool hasKeyboard() const override { return true; }
    // Waits the sysex delay only after the piano's own bulk-dump messages.
    void waitSysex(const Buffer& sent) override;
    void onDeviceConnect(bool first) override;
    std::string checkId(std::span<const uint8_t> reply) const override;
    std::string checkVersion(std::span<const uint8_t> reply) const override;
    bool acceptBulkFromPort(const Sysex&, MidiInPort&) const override { return true; }

    // The pause after a sound selection and before a store, in ms, which every sound dump of
    // the device waits; tests shorten it. Any thread.
    std::atomic<int> m_selectWait{BulkDelay};

    // The firmware version of the last recognised identity reply; none before one came.
    std::optional<float> firmwareVersion() const;

    // Sends the initial sound shipped with the programs to the edit buffer; false when it is
    // missing or a send fails.
    bool initSound();

    static Patch encodePatch(Patch patch);
    static Patch decodePatch(Patch patch);

private:
    void trackRcvChannel(const Sysex& message);
    void sendStoreCommand(uint32_t address);

    std::unordered_map<uint16_t, uint32_t> m_bankMap;
    // Written on the MIDI thread by checkVersion, read on the main thread; NaN while unknown.
    mutable std::atomic<float> m_firmwareVersion;
};
