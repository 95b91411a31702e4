#include "library/document/LibraryDoc.h"

#include "core/app/CoreApp.h"
#include "core/app/ProgramArgs.h"
#include "core/app/VDebug.h"
#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "midi/device/MidiDevice.h"
#include "ui/input/WaitCursor.h"

#include <mutex>
#include <optional>

namespace {

std::mutex g_boxMutex;
LibraryDoc::WarningBox g_warningBox;

// Runs fn on the main thread: at once there (or without an application core), else through
// CoreApp::send, which waits for it. A core that ends first leaves fn unrun.
void OnMainThread(const std::function<void()>& fn) {
    CoreApp* app = CoreApp::instance();
    if (!app || app->isMainThread()) {
        fn();
        return;
    }
    try {
        app->send(fn);
    } catch (const std::future_error&) {
    }
}

void ShowWarning(const std::string& message, const std::string& title) {
    LibraryDoc::WarningBox box;
    {
        std::lock_guard lock(g_boxMutex);
        box = g_warningBox;
    }
    OnMainThread([&] {
        if (box)
            box(message, title);
        else
            VDebug() << title << ": " << message;
    });
}

// The busy cursor for the time of a load, set and restored on the main thread.
class BusyCursor {
public:
    BusyCursor() {
        OnMainThread([this] { m_cursor.emplace(true); });
    }
    ~BusyCursor() {
        OnMainThread([this] { m_cursor.reset(); });
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    std::optional<WaitCursor> m_cursor;
};

std::string DeviceModel(const Library& library) {
    return library.device() ? library.device()->modelName() : "MIDI Device";
}

} // namespace

void LibraryDoc::setWarningBox(WarningBox box) {
    std::lock_guard lock(g_boxMutex);
    g_warningBox = std::move(box);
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
    if (in.failed() || (device ? !device->validModel(model) : model.empty()))
        return false;
    const std::string deviceModel = DeviceModel(*m_library);
    if (model != deviceModel)
        ShowWarning(qv::sprintf("This library is for the %s!\r\n%s will convert it to %s format.",
                                model, AppTitle(), deviceModel),
                    qv::sprintf("%s File", model));
    {
        BusyCursor busy;
        m_library->fromArchive(in, model);
    }
    if (in.failed())
        return false;
    for (const PatchGroup* group : PatchGroupList(m_library.get()))
        m_untranslated += group->untranslatedCount();
    if (m_untranslated > 0)
        ShowWarning(qv::sprintf("%d patches of this library could not be converted to %s format "
                                "and were left out.",
                                m_untranslated, deviceModel),
                    qv::sprintf("%s File", model));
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
    ShowWarning(qv::sprintf("This library file is damaged: %d records could be read before the "
                            "damage.\r\nThe library opens as an untitled copy, so that the file "
                            "stays as it is.",
                            read),
                "Damaged File");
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
    const int64_t start = archive.pos();
    archive.writeString(m_library && m_library->device() ? m_library->device()->modelName()
                                                         : "MIDI Device");
    if (m_library)
        m_library->toArchive(archive);
    // A file that a load would refuse unread is not written.
    const int64_t size = archive.pos() - start;
    if (uint64_t(size) > maxFileSize()) {
        m_error = "The library is too large to be saved (" + std::to_string(size) +
                  " bytes, at most " + std::to_string(maxFileSize()) + ")";
        return false;
    }
    return !archive.failed();
}
