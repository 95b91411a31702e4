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

void LibraryDoc::showWarning(const std::string& message, const std::string& title) {
    ShowWarning(message, title);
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
