/*
 * Implements a made-up device whose patches refer to other patches, for tests of the library tree.
 * The bank groups come from the INI text added in the constructor, and patches are made by
 * createPatchDump(7). A patch is a single bulk message, laid out by Data() at the offsets that the
 * parameters in the header read back.
 */
#include "FakeLibraryDevice.h"

#include "library/tree/LibraryFolder.h"

namespace kvtest {

namespace {

// The patch that fails its translation when the device says so.
class FakeDevicePatch : public FakePatch {
public:
    using FakePatch::FakePatch;
    // Sends each translation through customTranslation(), whatever the two models are.
    bool needsCustomTranslation(const std::string&, const std::string&) const override {
        return true;
    }
    bool customTranslation(PatchDump& source, const std::string&, const std::string&) override {
        // The data is copied before the outcome is known, so a failed translation still leaves the
        // source's bytes in this patch.
        copyBulkDump(source);
        return static_cast<const FakeLibraryDevice*>(device())->translate &&
               source.name().rfind("Bad", 0) != 0;
    }
};

// Builds the 15 data bytes. The fill with spaces pads a short name, and a longer one is cut at 8
// characters. Part 0 takes bytes 9 to 11 and part 1 bytes 12 to 14, so 0x010002 is stored as 01 00
// 02.
std::vector<uint8_t> Data(const std::string& name, Patch part0, Patch part1) {
    std::vector<uint8_t> data(FakePatch::kDataSize, ' ');
    std::copy(name.begin(), name.begin() + std::min<size_t>(name.size(), 8), data.begin());
    data[8] = 1;
    for (int i = 0; i < 2; ++i) {
        const Patch p = i == 0 ? part0 : part1;
        data[9 + 3 * size_t(i)] = p.msb();
        data[10 + 3 * size_t(i)] = p.lsb();
        data[11 + 3 * size_t(i)] = p.program();
    }
    return data;
}

} // namespace

void FakePatch::initAs(const std::string&) {
    make("Init");
}

std::vector<PatchPiece> FakePatch::splitPatches(std::span<const Sysex> messages) const {
    std::vector<PatchPiece> pieces;
    // A message of the wrong size at the block's address still gives a piece, marked as not whole,
    // so a caller can tell a broken patch from none.
    for (const Sysex& message : messages)
        if (message.address() == kBlock)
            pieces.push_back({{message}, message.dataSize() == kDataSize});
    return pieces;
}

void FakePatch::make(const std::string& name, Patch part0, Patch part1) {
    // Emptied first, so that making a patch again replaces its message instead of adding a second.
    clear();
    Sysex message;
    message.createBulkDump(kBlock, Data(name, part0, part1));
    push_back(std::move(message));
}

FakeLibraryDevice::FakeLibraryDevice(std::string model) : MidiDevice("Maker", std::move(model), 0) {
    // Each bank line starts with MSB and LSB, so "1,0" is bank 0x0100. Categories count from 0,
    // which makes "Keys" number 1.
    addIni("[USER]\n=1,0,Users|Bank A\n=2,0,Users|Bank B\n"
           "[Bank A]\nTotal=4\n[Bank B]\nTotal=4\n"
           "[CATEGORIES]\n=None\n=Keys\n=Pads\n");
}

std::unique_ptr<PatchDump> FakeLibraryDevice::createPatchDump(int kind) {
    return kind == 7 ? std::make_unique<FakeDevicePatch>(this) : nullptr;
}

Library* FakeLibraryDevice::createLibrary(int kind) {
    if (kind == 0) {
        auto* folder = new LibraryFolder(this, "Banks");
        folder->addBankSet("USER");
        return folder;
    }
    return kind == 1 ? new TypePatchGroup(this, "Patches", 7) : nullptr;
}

std::unique_ptr<PatchDump> MakePatch(FakeLibraryDevice& device, const std::string& name,
                                     Patch part0, Patch part1) {
    auto patch = device.createPatchDump(7);
    static_cast<FakePatch&>(*patch).make(name, part0, part1);
    return patch;
}

} // namespace kvtest
