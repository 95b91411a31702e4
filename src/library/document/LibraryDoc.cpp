#include "library/document/LibraryDoc.h"

#include "core/app/ProgramArgs.h"
#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>

namespace {

std::string DeviceModel(const Library& library) {
    return library.device() ? library.device()->modelName() : "MIDI Device";
}

// The longest model name a library file is taken to hold.
constexpr size_t kMaxModelName = 32;

// A model is a short name of printable ASCII. Any other file read as a library (a text file, a
// picture) gives whatever its first byte counts off as the model: taken for a library of
// another model, it would be "converted" into an empty, damaged library.
bool IsModelName(const std::string& model) {
    return !model.empty() && model.size() <= kMaxModelName &&
           std::all_of(model.begin(), model.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

} // namespace

void LibraryDoc::showWarning(const std::string& message, const std::string& title) {
    showWarnings({Warning{message, title}});
}

LibraryDoc::LibraryDoc(std::unique_ptr<Library> library)
    : m_library(std::move(library)), m_dependencies(m_library.get()) {}

LibraryDoc::~LibraryDoc() {
    m_dependencies.clear();
}

void LibraryDoc::clearDocument() {
    if (m_library)
        m_library->clear();
}

bool LibraryDoc::loadDocument(Archive& archive) {
    clearDocument();
    m_untranslated = 0;
    m_recovered = false;
    // Every group scans the file from its start, so the file is read into memory, once.
    Archive in;
    {
        Buffer bytes;
        archive.toBuffer(bytes);
        in.takeBuffer(std::move(bytes));
    }
    in.setMFC();
    if (!m_library || !readFile(in)) {
        if (m_error.empty())
            m_error = "Illegal file";
        // Undo snapshots load without the clearing that a load from a file does on failure.
        clearDocument();
        return false;
    }
    return true;
}

bool LibraryDoc::readFile(Archive& in) {
    const std::string model = LibraryArchive::ReadModel(in);
    MidiDevice* device = m_library->device();
    if (in.failed() || !IsModelName(model) || (device && !device->validModel(model)))
        return false;
    const std::string deviceModel = DeviceModel(*m_library);
    if (model != deviceModel)
        m_warnings.push_back(
            {qv::sprintf("This library is for the %s!\r\n%s will convert it to %s format.", model,
                         AppTitle(), deviceModel),
             qv::sprintf("%s File", model)});
    // The groups one by one, as a folder reads its children (the first that fails ends the
    // reading), so that a close, which waits for the loader, waits for one group at most.
    for (PatchGroup* group : PatchGroupList(m_library.get())) {
        if (m_abort)
            return false;
        if (!group->fromArchive(in, model))
            break;
    }
    if (in.failed())
        return false;
    for (const PatchGroup* group : PatchGroupList(m_library.get()))
        m_untranslated += group->untranslatedCount();
    if (m_untranslated > 0)
        m_warnings.push_back({qv::sprintf("%d patches of this library could not be converted to "
                                          "%s format and were left out.",
                                          m_untranslated, deviceModel),
                              qv::sprintf("%s File", model)});
    noteDamage();
    return true;
}

void LibraryDoc::noteDamage() {
    int read = 0;
    bool damaged = false;
    for (const PatchGroup* group : PatchGroupList(m_library.get())) {
        read += group->recordsRead();
        damaged = damaged || group->damaged();
    }
    if (!damaged)
        return;
    // What could be read is kept, but never as a whole file: a save over the file would lose
    // the records past the damage for good.
    m_recovered = true;
    m_warnings.push_back({qv::sprintf("This library file is damaged: %d records could be read "
                                      "before the damage.\r\nThe library opens as an untitled "
                                      "copy, so that the file stays as it is.",
                                      read),
                          "Damaged File"});
}

std::string LibraryDoc::storeError() const {
    for (const PatchGroup* group : PatchGroupList(m_library.get()))
        if (std::string error = group->storeError(); !error.empty())
            return error;
    return {};
}

bool LibraryDoc::storeDocument(Archive& archive) {
    if (std::string error = storeError(); !error.empty()) {
        m_error = std::move(error);
        return false;
    }
    archive.setMFC();
    archive.writeString(m_library && m_library->device() ? m_library->device()->modelName()
                                                         : "MIDI Device");
    if (m_library)
        m_library->toArchive(archive);
    return !archive.failed();
}

std::string LibraryDoc::savedSizeError(uint64_t size) const {
    if (size <= maxFileSize())
        return {};
    return "The library is too large to be saved (" + std::to_string(size) + " bytes, at most " +
           std::to_string(maxFileSize()) + ")";
}
