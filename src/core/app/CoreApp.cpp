/*
 * Runs the application's event queue and ties process-wide state to the one core: the instance
 * pointer, the temporary-folder hook and the settings. Work enters through post, postToCurrent,
 * shot or the signal functions at the end, waits in the asio context, and runs when
 * processAsioEvents polls on the main thread. Construction publishes the instance before
 * installing the hook that looks it up; destruction undoes this in an order that keeps other
 * threads from posting to a dying queue.
 */
#include "core/app/CoreApp.h"

#include "core/app/CoreAppPrivate.h"
#include "core/app/VDebug.h"
#include "core/files/Files.h"
#include "core/files/ProcessFolders.h"
#include "core/files/UserFolders.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

std::atomic<CoreApp*> CoreApp::m_instance{nullptr};
std::mutex CoreApp::m_instanceMutex;

namespace {

// The temporary folder the files code uses while a core exists. Without a private folder for
// the core, TempFolder's own choice (or its error) stands.
std::string CoreTempFolder() {
    CoreApp* app = CoreApp::instance();
    std::string folder = app != nullptr ? app->tempFolder() : std::string();
    return folder.empty() ? TempFolder() : folder;
}

// The name of this process's own temporary folder. Without /proc to tell processes apart, the
// bare process id, and no folder of another process can be known to have ended.
std::string OwnProcessFolderName(bool& known) {
    // When ProcessFolderName gives an empty name, process 4711 gets the folder "4711" and known is
    // false, which makes tempFolder() skip the clearing of old folders.
    const int pid = int(::getpid());
    std::string name = ProcessFolderName(pid);
    known = !name.empty();
    return known ? name : std::to_string(pid);
}

} // namespace

CoreAppPrivate::CoreAppPrivate() : m_guard(asio::make_work_guard(m_context)) {}

CoreAppPrivate::~CoreAppPrivate() {
    m_guard.reset();
}

void CoreAppPrivate::poll() {
    m_pollStart = std::chrono::steady_clock::now();
    // The list is emptied before any handler runs, so a function that a handler defers during this
    // poll lands in the fresh list and waits for the next one. These go behind the handlers
    // already queued.
    auto deferred = std::exchange(m_nextPoll, {});
    for (auto& fn : deferred)
        asio::post(m_context, std::move(fn));
    // The work guard matters here: a context that runs out of work stops itself, and later polls
    // would then return without running anything until it was restarted.
    m_context.poll();
}

CoreApp::CoreApp(std::string name) : CoreApp(std::make_unique<CoreAppPrivate>(), std::move(name)) {}

// The settings take m_company and m_name, not the moved-from name; this works because m_settings
// is declared after both and so is built after them.
CoreApp::CoreApp(std::unique_ptr<CoreAppPrivate> queue, std::string name)
    : m_private(std::move(queue)), m_mainThread(std::this_thread::get_id()),
      m_name(std::move(name)), m_version("1.3.0"), m_company("Edrin Talvo"),
      m_settings(m_company, m_name) {
    m_instance.store(this);
    SetAppTempFolderHook(&CoreTempFolder);
    m_settings.load();
}

CoreApp::~CoreApp() {
    m_settings.save();
    if (!m_tempFolder.empty())
        RemoveFolderTree(m_tempFolder);
    SetAppTempFolderHook(nullptr);
    {
        // Waits for a postToCurrent in progress and turns later ones away. The lock ends before
        // the queue is destroyed, so a discarded function whose captured objects call
        // postToCurrent while dying gets false instead of blocking on this mutex.
        const std::lock_guard lock(m_instanceMutex);
        m_instance.store(nullptr);
    }
    m_private.reset();
}

void CoreApp::post(const std::function<void()>& fn) {
    asio::post(m_private->context(), fn);
}

bool CoreApp::postToCurrent(const std::function<void()>& fn) {
    // Held over both the lookup and the post: the destructor needs the same mutex to clear the
    // instance, so the core found here outlives the call.
    const std::lock_guard lock(m_instanceMutex);
    CoreApp* app = m_instance.load();
    if (app == nullptr)
        return false;
    app->post(fn);
    return true;
}

void CoreApp::shot(int ms, const std::function<void()>& fn) {
    // The handler shares ownership of the timer, since a timer destroyed when this function
    // returns would cancel its wait. A delay of -5 is taken as 0.
    auto timer = std::make_shared<asio::steady_timer>(m_private->context());
    timer->expires_after(std::chrono::milliseconds(ms > 0 ? ms : 0));
    timer->async_wait([timer, fn](const asio::error_code&) mutable {
        fn();
        timer.reset();
    });
}

void CoreApp::processAsioEvents() {
    if (!isMainThread()) {
        VDebug() << "CoreApp::processAsioEvents called off the main thread; nothing run";
        return;
    }
    m_private->poll();
}

std::string CoreApp::fullName() const {
    return m_company + " " + m_name + " v" + m_version;
}

std::string CoreApp::tempFolder() {
    // Covers the whole first call, so a second thread waits and then gets the stored path rather
    // than clearing and creating folders alongside the first.
    const std::lock_guard<std::mutex> lock(m_tempMutex);
    if (!m_tempFolder.empty())
        return m_tempFolder;
    std::string privateFolder;
    try {
        // Chosen afresh for each core rather than once per process, so that a core reads the
        // environment it was started in.
        privateFolder = MakePrivateTempFolder(std::getenv("XDG_RUNTIME_DIR"),
                                              boost::filesystem::temp_directory_path().string());
    } catch (const boost::filesystem::filesystem_error& e) {
        VDebug() << "No private temporary folder: " << e.what();
        // m_tempFolder stays empty, so the next call tries again and the destructor has nothing to
        // remove.
        return {};
    }
    // The librarian and the editor, or two runs of one of them, may run at once: each process
    // has a folder of its own, and only the folders of ended processes are cleared.
    const std::string program =
        CreatePath(privateFolder + "/" + ValidFilename(m_company) + "/" + ValidFilename(m_name));
    bool known = false;
    const std::string own = OwnProcessFolderName(known);
    if (known)
        RemoveEndedProcessFolders(program);
    m_tempFolder = CreatePath(program + "/" + own);
    return m_tempFolder;
}

std::string CoreApp::configFolder() {
    // Unlike the temporary folder, this path is stored without a lock, so first calls must not
    // overlap between threads.
    if (m_configFolder.empty()) {
        m_configFolder = CreatePath(UserDataPath() + "/" + ValidFilename(m_company));
    }
    return m_configFolder;
}

int CoreApp::readProfileInt(const std::string& section, const std::string& key, int def) const {
    return m_settings.readInt(section, key, def);
}

void CoreApp::writeProfileInt(const std::string& section, const std::string& key, int value) {
    m_settings.writeInt(section, key, value);
}

double CoreApp::readProfileDouble(const std::string& section, const std::string& key,
                                  double def) const {
    return m_settings.readDouble(section, key, def);
}

void CoreApp::writeProfileDouble(const std::string& section, const std::string& key, double value) {
    m_settings.writeDouble(section, key, value);
}

std::string CoreApp::readProfileString(const std::string& section, const std::string& key,
                                       const std::string& def) const {
    return m_settings.readString(section, key, def);
}

void CoreApp::writeProfileString(const std::string& section, const std::string& key,
                                 const std::string& value) {
    m_settings.writeString(section, key, value);
}

qv::vector<std::string> CoreApp::readProfileStrings(const std::string& section,
                                                    const std::string& key) const {
    // A stored "a;;b" gives three items, the middle one empty. The separator must stay the same as
    // in writeProfileStrings.
    return m_settings.readStrings(section, key, ';');
}

void CoreApp::writeProfileStrings(const std::string& section, const std::string& key,
                                  const qv::vector<std::string>& list) {
    m_settings.writeStrings(section, key, list, ";");
}

bool qv::impl::OnMainThread() {
    const CoreApp* app = CoreApp::instance();
    return app && app->isMainThread();
}

void qv::impl::PostToMainThread(std::function<void()> fn) {
    if (!CoreApp::postToCurrent(fn))
        VDebug() << "signal emitted without a CoreApp; emission dropped";
}
