#pragma once

#include "library/tree/TypePatchGroup.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "support/midi/TestSysexFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// The generic test format with a three-byte address, F0 7D a2 a1 a0 data cs F7: a message with
// data is a bulk message.
class LibraryTestFormat : public TestSysexFormat {
public:
    LibraryTestFormat() : TestSysexFormat(3) {}
};

// A patch of a device whose patches refer to others, unlike the KV piano's: one message at
// 0x100000 holding an 8-character name, a category byte at offset 8 and two parts, each the
// 3-byte number (MSB, LSB, program) of the user patch it plays, at offsets 9 and 12.
class FakePatch : public PatchDump {
public:
    static constexpr uint32_t kBlock = 0x100000;
    static constexpr int kDataSize = 15;

    using PatchDump::PatchDump;
    int type() const override { return 7; }
    MidiParam paramName() const override { return MidiParam(kBlock, 8); }
    MidiParam paramCategory(bool) const override { return MidiParam(kBlock + 8, 1); }
    MidiParam paramPatch(int part) const override {
        return MidiParam(kBlock + 9 + 3 * static_cast<uint32_t>(part), 3);
    }
    int partCount() const override { return 2; }
    // Each message at kBlock is a patch of its own, whole when it holds kDataSize bytes; other
    // messages belong to none.
    std::vector<PatchPiece> splitPatches(std::span<const Sysex> messages) const override;
    // A new patch of the device's model: the name "Init", no parts.
    void initAs(const std::string& model) override;

    // Fills the patch: the name, category 1, and the parts' patches (none: 0x7F7F7F).
    void make(const std::string& name, Patch part0 = 0x7F7F7F, Patch part1 = 0x7F7F7F);
    Patch part(int i) const { return getParameterPatch(paramPatch(i)); }
};

// A device of that patch kind (dump type 7, made for every bank): the banks 0x0100 ("Bank A",
// 4 programs) and 0x0200 ("Bank B", 4 programs) of the bank set "USER" under the text "Users",
// both user banks; the categories "Keys" (1) and "Pads" (2). A record of another model whose
// name begins with "Bad" fails its translation; `translate` false makes every one fail.
class FakeLibraryDevice : public MidiDevice {
public:
    explicit FakeLibraryDevice(std::string model = "Fake");
    ~FakeLibraryDevice() override { closePorts(); }

    bool isUserBank(uint16_t bank) const override { return bank == 0x0100 || bank == 0x0200; }
    int bankType(uint16_t) const override { return 7; }
    std::unique_ptr<PatchDump> createPatchDump(int kind) override;
    // A tree of the kind: 0 a folder of the "USER" bank groups, 1 a type group "Patches".
    Library* createLibrary(int kind) override;

    bool translate = true;
};

// A new patch of the device with the name and parts.
std::unique_ptr<PatchDump> MakePatch(FakeLibraryDevice& device, const std::string& name,
                                     Patch part0 = 0x7F7F7F, Patch part1 = 0x7F7F7F);

} // namespace kvtest
