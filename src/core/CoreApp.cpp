/*
 * Queues work for the main thread: posted functions and expired timers wait in one asio context
 * and run when processAsioEvents polls it. The constructor publishes the object as the global
 * instance, through which the signal helpers at the end reach the thread check and the queue.
 */
#include "core/CoreApp.h"

#include "core/CoreAppPrivate.h"
#include "core/VDebug.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>

std::atomic<CoreApp*> CoreApp::m_instance{nullptr};

// The work guard keeps the context from stopping when its queue runs empty; a stopped context runs
// nothing in later polls until it is restarted.
CoreAppPrivate::CoreAppPrivate() : m_guard(asio::make_work_guard(m_context)) {}

CoreAppPrivate::~CoreAppPrivate() {
    m_guard.reset();
}

void CoreAppPrivate::poll() {
    m_pollStart = std::chrono::steady_clock::now();
    // The list is emptied before anything runs, so a function deferred during this poll waits for
    // the next one.
    auto deferred = std::exchange(m_nextPoll, {});
    for (auto& fn : deferred)
        asio::post(m_context, std::move(fn));
    m_context.poll();
}

CoreApp::CoreApp(std::string name) : CoreApp(std::make_unique<CoreAppPrivate>(), std::move(name)) {}

CoreApp::CoreApp(std::unique_ptr<CoreAppPrivate> queue, std::string name)
    : m_private(std::move(queue)), m_mainThread(std::this_thread::get_id()),
      m_name(std::move(name)), m_version("1.3.0"), m_company("Edrin Talvo") {
    m_instance.store(this);
}

CoreApp::~CoreApp() {
    m_instance.store(nullptr);
    m_private.reset();
}

void CoreApp::post(const std::function<void()>& fn) {
    asio::post(m_private->context(), fn);
}

void CoreApp::shot(int ms, const std::function<void()>& fn) {
    auto timer = std::make_shared<asio::steady_timer>(m_private->context());
    timer->expires_after(std::chrono::milliseconds(ms > 0 ? ms : 0));
    // The handler holds the timer's shared pointer, which keeps the timer alive until it fires.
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
