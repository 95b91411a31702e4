#include "core/CoreApp.h"

#include "core/AppPaths.h"
#include "core/CoreAppPrivate.h"
#include "core/Startup.h"
#include "core/VDebug.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <filesystem>

std::atomic<CoreApp*> CoreApp::m_instance{nullptr};

CoreAppPrivate::CoreAppPrivate() : m_guard(asio::make_work_guard(m_context)) {}

CoreAppPrivate::~CoreAppPrivate() {
    m_guard.reset();
}

void CoreAppPrivate::poll() {
    m_pollStart = std::chrono::steady_clock::now();
    auto deferred = std::exchange(m_nextPoll, {});
    for (auto& fn : deferred)
        asio::post(m_context, std::move(fn));
    m_context.poll();
}

CoreApp::CoreApp(std::string name) : CoreApp(std::make_unique<CoreAppPrivate>(), std::move(name)) {}

CoreApp::CoreApp(std::unique_ptr<CoreAppPrivate> queue, std::string name)
    : m_private(std::move(queue)), m_mainThread(std::this_thread::get_id()),
      m_name(std::move(name)), m_version("1.3.0"), m_company("Edrin Talvo"),
      m_settings(m_company, m_name) {
    m_instance.store(this);
    m_settings.load();
}

CoreApp::~CoreApp() {
    m_settings.save();
    m_instance.store(nullptr);
    m_private.reset();
}

void CoreApp::post(const std::function<void()>& fn) {
    asio::post(m_private->context(), fn);
}

void CoreApp::shot(int ms, const std::function<void()>& fn) {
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
    if (!m_tempFolder.empty())
        return m_tempFolder;
    m_tempFolder = qv::app_detail::PrivateTempFolder() + "/" + m_company + "/" +
                   qv::app_detail::FileSafeName(m_name);
    qv::app_detail::MakeFolder(m_tempFolder);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_tempFolder, ec)) {
        std::error_code fileEc;
        if (entry.path().extension() == ".tmp" && entry.is_regular_file(fileEc))
            std::filesystem::remove(entry.path(), fileEc);
    }
    return m_tempFolder;
}

std::string CoreApp::configFolder() {
    if (m_configFolder.empty()) {
        m_configFolder = UserDataPath() + "/" + m_company;
        qv::app_detail::MakeFolder(m_configFolder);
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
    if (CoreApp* app = CoreApp::instance())
        app->post(fn);
    else
        VDebug() << "signal emitted without a CoreApp; emission dropped";
}
