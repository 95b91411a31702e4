/*
 * Carries out patch operations through the virtual hooks of the concrete dump: paramName,
 * paramCategory and paramPatch say where a value lives, type says which dump the device makes,
 * initAs builds a fresh patch. Transfers and translation need a device and report false without
 * one, except that a dump needing no translation succeeds. Reading an archive runs the bulk
 * record, the comment and then translateDump, which copies the loaded data aside, calls initAs and
 * fills the new messages from that copy.
 */
#include "midi/dumps/PatchDump.h"

#include "core/text/HashCombine.h"
#include "core/text/StringUtils.h"
#include "core/values/Archive.h"
#include "midi/device/MidiDevice.h"

#include <memory>

namespace {

// The by-value parameter gives simplify its own string to change in place, so toArchive can pass
// the const m_comment.
std::string Simplified(std::string text) {
    vx<char>::simplify(text);
    return text;
}

} // namespace

std::string PatchDump::name() const {
    if (empty())
        return "(empty)";
    const MidiParam param = paramName();
    // Messages without a name parameter give an empty text, which callers can tell from the
    // "(empty)" of a dump without messages.
    if (!param.hasAddress())
        return {};
    return getParameterString(param);
}

std::string PatchDump::fullName() const {
    if (empty())
        return "(empty)";
    std::string text = name();
    // The text is tested too, so that a nameless dump doesn't turn into a bare category and colon.
    if (!text.empty() && paramCategory(false).hasAddress())
        text = printCategory(false) + ":" + text;
    return text;
}

std::string PatchDump::categorySection(bool alternative) const {
    // The main category parameter decides for both tables, even when the alternative one is asked
    // for.
    if (!paramCategory(false).hasAddress())
        return {};
    return alternative ? "CATEGORIES_FULL" : "CATEGORIES";
}

uint64_t PatchDump::hash1() const {
    uint64_t hash = 0;
    for (const Sysex& message : *this) {
        uint64_t part = 0;
        const auto data = message.dataArea();
        for (uint8_t byte : data)
            part = HashCombine(part, byte);
        // The length makes message boundaries count: bytes 01 02 | 03 add the lengths 2 and 1,
        // while 01 | 02 03 add 1 and 2, although the bytes run in the same order.
        part = HashCombine(part, data.size());
        hash = HashCombine(hash, part);
    }
    return hash;
}

bool PatchDump::fromPatch(Patch patch, bool /*flag*/) {
    // The device test comes first and short-circuits, so no address is asked of a null device.
    return device() && receiveFrom(device()->getPatchAddress(patch));
}

bool PatchDump::toPatch(Patch patch) {
    return device() && transmitTo(device()->getPatchAddress(patch));
}

bool PatchDump::fromEditBuffer(bool /*flag*/) {
    return device() && receiveFrom(device()->getEditBuffer(type()));
}

bool PatchDump::toEditBuffer() {
    return device() && transmitTo(device()->getEditBuffer(type()));
}

bool PatchDump::needsTranslation(const std::string& fileModel,
                                 const std::string& deviceModel) const {
    // An unknown model on either side counts as a match, so the data stays as loaded.
    if (fileModel.empty() || deviceModel.empty() || fileModel == deviceModel)
        return false;
    return !empty();
}

void PatchDump::init() {
    initAs(selfModel());
}

std::string PatchDump::selfModel() const {
    const MidiDevice* dev = device();
    return dev ? dev->modelName() : "MIDI Device";
}

void PatchDump::reset() {
    clear();
    m_comment.clear();
}

void PatchDump::copyPatchDump(const PatchDump& source) {
    copyBulkDump(source);
    m_comment = source.m_comment;
}

bool PatchDump::fromArchive(Archive& archive, const std::string& fileModel) {
    // The result is kept rather than returned at once, because the comment follows the bulk record
    // and has to be read in the order toArchive writes it.
    const bool whole = BulkDump::fromArchive(archive);
    m_comment = Simplified(archive.readUtf8orAnsi());
    // translateDump stands left of the && so that it is called whatever whole says.
    return translateDump(fileModel, selfModel()) && whole;
}

void PatchDump::toArchive(Archive& archive) const {
    BulkDump::toArchive(archive);
    archive.writeString(Simplified(m_comment));
}

std::vector<PatchPiece> PatchDump::splitPatches(std::span<const Sysex> messages) const {
    if (messages.empty())
        return {};
    return {PatchPiece{{messages.begin(), messages.end()}, true}};
}

bool PatchDump::isWholeDump(std::span<const Sysex> messages) const {
    const std::vector<PatchPiece> pieces = splitPatches(messages);
    // No piece, two whole patches back to back, or a single cut-off one all fail here; an empty
    // span fails because splitPatches gives no piece for it.
    return pieces.size() == 1 && pieces.front().whole;
}

bool PatchDump::translateDump(const std::string& fileModel, const std::string& deviceModel) {
    if (!needsTranslation(fileModel, deviceModel))
        return true;
    // A second dump of the same kind will hold the loaded data. When there is none, the function
    // leaves before initAs, so this dump keeps its messages.
    std::unique_ptr<PatchDump> loaded = device() ? device()->createPatchDump(type()) : nullptr;
    if (!loaded)
        return false;
    // The copy must precede initAs, which may replace the messages of this dump with those of a
    // new patch.
    loaded->copyBulkDump(*this);
    initAs(deviceModel);
    bool result = true;
    // A hook that returns true has done the whole translation: the result is true, and neither the
    // custom or automatic step nor afterTranslation runs.
    if (!beforeTranslation(*loaded, fileModel, deviceModel)) {
        result = needsCustomTranslation(fileModel, deviceModel)
                     ? customTranslation(*loaded, fileModel, deviceModel)
                     : automaticTranslation(*loaded, fileModel, deviceModel);
        // Runs even when the step before it returned false; its work doesn't change the result.
        afterTranslation(fileModel, deviceModel);
    }
    return result;
}

// Goes through this dump's messages and takes the first source message of equal address. With own
// addresses 0x100 and 0x200 and source addresses 0x200 and 0x300, only 0x200 is copied: 0x100
// keeps its present data, 0x300 is dropped, and the result is true.
bool PatchDump::automaticTranslation(const PatchDump& source, const std::string& /*fileModel*/,
                                     const std::string& /*deviceModel*/) {
    bool copied = false;
    for (Sysex& message : *this) {
        const uint32_t address = message.address();
        for (const Sysex& from : source) {
            if (from.address() != address)
                continue;
            message.copyDataFromSysex(from, 0, -1, 0);
            copied = true;
            break;
        }
    }
    return copied;
}

void PatchDump::setName(const std::string& text) {
    if (!empty())
        setParameterString(paramName(), text);
}

int PatchDump::category(bool alternative) const {
    const MidiParam param = paramCategory(alternative);
    // Here -1 means no category, for a dump without messages as well as for one without the
    // parameter.
    if (empty() || !param.hasAddress())
        return -1;
    return getParameterData(param);
}

void PatchDump::setCategory(int value, bool alternative) {
    if (!empty())
        setParameterData(paramCategory(alternative), value);
}

std::set<Patch> PatchDump::getUserPatches() const {
    std::set<Patch> patches;
    const MidiDevice* dev = device();
    // The device is part of the loop condition, so without one the set stays empty. Parts that
    // refer to the same patch add one entry.
    for (int part = 0; dev && part < partCount(); ++part) {
        const Patch patch = getParameterPatch(paramPatch(part));
        if (patch.isValid() && dev->isUserBank(patch.bank()))
            patches.insert(patch);
    }
    return patches;
}

void PatchDump::reindexPart(int part, const std::map<Patch, Patch>& map) {
    const MidiParam param = paramPatch(part);
    const Patch patch = getParameterPatch(param);
    if (!patch.isValid())
        return;
    // Each call looks the patch up once and doesn't follow the result further, so a map that swaps
    // A and B turns A into B and leaves it there. A patch missing from the map keeps its number.
    if (auto it = map.find(patch); it != map.end())
        setParameterPatch(param, it->second);
}

void PatchDump::reindexPatches(const std::map<Patch, Patch>& map) {
    for (int part = 0; part < partCount(); ++part)
        reindexPart(part, map);
}
