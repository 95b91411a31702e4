#include "device_kv/SoundDump.h"

#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/VorelSysex.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/DeviceServices.h"

#include <cstddef>

namespace {

// The high address byte of a dump's header and footer.
int AddressKind(const Sysex& message) {
    return message.address() == 0xFFFFFFFF ? -1 : int(message.address() >> 16);
}

} // namespace

std::string Vorel_Dump::printAddress(uint32_t address) {
    // The formatter ignores the width of "%6X", so the alignment is done here.
    const std::string digits = qv::sprintf("%X", address);
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits;
}

std::string Sound_Dump::dumpInfo() const {
    return "Voice_Dump\n" + PatchDump::dumpInfo() + "\n";
}

void Sound_Dump::initAs(const std::string& /*model*/) {
    fromBuffer(LoadResourceBuffer(qv::sprintf("init_%s.%ssound", "KV", "kv")));
}

MidiParam Sound_Dump::paramName() const {
    return MidiParam(KV_NAME_ADDRESS, KV_NAME_LENGTH, false);
}

std::vector<PatchPiece> Sound_Dump::splitPatches(std::span<const Sysex> messages) const {
    const std::vector<KvBlockDef>& order = KvSoundBlocks();
    std::vector<PatchPiece> pieces;
    PatchPiece current;
    size_t blocks = 0;
    // The place in the dump order of the last block of the sound being read.
    std::ptrdiff_t last = -1;
    bool fullSizes = true;
    const auto close = [&] {
        if (blocks != 0) {
            current.whole = fullSizes && blocks == order.size();
            pieces.push_back(std::move(current));
        }
        current = {};
        blocks = 0;
        last = -1;
        fullSizes = true;
    };
    for (const Sysex& message : messages) {
        const int kind = AddressKind(message);
        const KvBlockDef* block = FindKvSoundBlock(message.address());
        const std::ptrdiff_t place = block ? block - order.data() : -1;
        if (kind == kVorelDumpHeader >> 16 || (block && place <= last))
            close();
        current.messages.push_back(message);
        if (block) {
            ++blocks;
            last = place;
            fullSizes = fullSizes && message.dataSize() == block->size;
        }
        if (kind == kVorelDumpFooter >> 16)
            close();
    }
    close();
    return pieces;
}

int Sound_Dump::selectWait() const {
    const auto* piano = dynamic_cast<const Vorel*>(device());
    return piano ? piano->m_selectWait.load() : Vorel::BulkDelay;
}

bool Sound_Dump::fromPatch(Patch patch, bool /*flag*/) {
    MidiDevice* dev = device();
    if (!dev)
        return false;
    // The piano answers a request for a stored sound only through its edit buffer, so the
    // sound is selected first; without the selection the edit buffer would be some other sound.
    int channel = -1;
    if (!dev->MidiOut.sendPatch(patch, channel, SendMethod::Quiet))
        return false;
    // The piano needs this long to load the sound into its edit buffer.
    RepeatProcessEvents(selectWait());
    if (!receiveFrom(kVorelEditBuffer))
        return false;
    if (dev->isNameIgnored(fullName()))
        clear();
    return true;
}

bool Sound_Dump::toPatch(Patch patch) {
    // The piano takes no dump while it is still loading a sound selected just before.
    RepeatProcessEvents(selectWait());
    return PatchDump::toPatch(patch);
}

bool Sound_Dump::fromEditBuffer(bool /*flag*/) {
    return receiveFrom(kVorelEditBuffer);
}

bool Sound_Dump::toEditBuffer() {
    return transmitTo(kVorelEditBuffer);
}
