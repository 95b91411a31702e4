#include "library/document/LibraryDoc.h"

#include "core/app/ProgramArgs.h"
#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "midi/device/MidiDevice.h"

namespace {

std::string DeviceModel(const Library& library) {
    return library.device() ? library.device()->modelName() : "MIDI Device";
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
    // Every group scans the file from its start, so the file is read into memory once.
    Buffer bytes;
    archive.toBuffer(bytes);
    Archive in;
    in.fromBuffer(bytes);
    in.setMFC();
    if (!m_library || !readFile(in)) {
        if (m_error.empty())
            m_error = "Illegal file";
        // What the groups read before the damage is not kept (undo snapshots load without the
        // clearing that a load from a file does on failure).
        clearDocument();
        return false;
    }
    return true;
}

bool LibraryDoc::readFile(Archive& in) {
    const std::string model = LibraryArchive::ReadModel(in);
    MidiDevice* device = m_library->device();
    if (in.failed() || (device ? !device->validModel(model) : model.empty()))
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
    return true;
}

bool LibraryDoc::storeDocument(Archive& archive) {
    archive.setMFC();
    archive.writeString(m_library && m_library->device() ? m_library->device()->modelName()
                                                         : "MIDI Device");
    if (m_library)
        m_library->toArchive(archive);
    return !archive.failed();
}
