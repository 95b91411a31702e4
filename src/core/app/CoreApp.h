#pragma once

#include "core/app/Settings.h"
#include "core/app/Signal.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

class CoreAppPrivate;

// The application core: exactly one per process, built on the main thread.
// It owns the event queue that runs all main-thread work (posted functions,
// one-shot delays, timers, signal emissions from other threads), knows the
// program's name, version and company, and hands out its folders. Nothing runs
// the queue but processAsioEvents, called on the main thread by the platform's
// poll timer, nested loops or a test's pump.
class CoreApp : public Connector {
public:
    // Builds the core with a queue of its own (or the given one, which it
    // takes over) for the program of that name, becomes the instance and reads
    // the settings file (a missing or broken file gives defaults; never fails).
    explicit CoreApp(std::string name);
    CoreApp(std::unique_ptr<CoreAppPrivate> queue, std::string name);
    // Writes the settings file (a failure is ignored), removes this process's
    // temporary folder with all it holds, then destroys every posted function
    // and pending shot unrun.
    ~CoreApp();
    CoreApp(const CoreApp&) = delete;
    CoreApp& operator=(const CoreApp&) = delete;

    // The one core, or null outside its lifetime. Any thread.
    static CoreApp* instance() { return m_instance.load(); }

    // True on the thread that built the core.
    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    std::thread::id mainThread() const { return m_mainThread; }

    // Queues a copy of fn to run on the main thread during a later (or the
    // current) poll. Any thread; returns at once. Functions posted from one
    // thread run in posting order.
    void post(const std::function<void()>& fn);
    // Posts fn to the core of the moment, if there is one; false (fn dropped) when there is
    // none. Any thread; unlike instance()->post, safe while the core is being destroyed on the
    // main thread, for a thread that may outlive it.
    static bool postToCurrent(const std::function<void()>& fn);

    // Runs f on the main thread and returns its result (or rethrows what it
    // threw). Only for other threads: on the main thread it would wait for a
    // poll that can never come, so it throws std::logic_error there instead.
    // If the core dies before f runs, the caller gets std::future_error.
    template <typename F>
    auto send(F&& f) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if (isMainThread())
            throw std::logic_error("CoreApp::send called on the main thread");
        auto task = std::make_shared<std::packaged_task<R()>>(std::ref(f));
        auto future = task->get_future();
        post([task = std::move(task)] { (*task)(); });
        return future.get();
    }

    // Runs a copy of fn once, on the main thread, in the first poll at or after
    // ms milliseconds from now (0 or less: the next poll). Cannot be cancelled;
    // discarded unrun if the core dies first. Main thread.
    void shot(int ms, const std::function<void()>& fn);

    // Runs every ready handler, also those that become ready meanwhile, and
    // returns when none is left; never waits. A handler's exception leaves
    // here and the handlers not yet run stay queued. Main thread only: on
    // another thread it runs nothing.
    void processAsioEvents();

    const std::string& name() const { return m_name; }
    const std::string& version() const { return m_version; }
    const std::string& company() const { return m_company; }
    // "company name vversion", as the exports write it.
    std::string fullName() const;

    // This process's own temporary folder, "<private>/<company>/<program>/
    // <process folder name>" below the user's private temporary folder
    // (TempFolder; ProcessFolderName gives the last part), created at the first
    // call, which also removes the folders there of processes that have ended
    // (an earlier run's leftovers) and leaves those of running processes.
    // Removed with all it holds when the core ends. Returned even when it could
    // not be created; empty (and nothing removed) when the user has no private
    // temporary folder. While the core exists, GetTempFilePath and
    // CreateTempFile place their files here. Any thread.
    std::string tempFolder();
    // The company's configuration folder, shared by both programs; created at
    // the first call and returned even when that failed.
    std::string configFolder();

    // Typed settings, on the main thread; a missing key or a value of another
    // type gives the default. The file is written when the core is destroyed.
    int readProfileInt(const std::string& section, const std::string& key, int def) const;
    void writeProfileInt(const std::string& section, const std::string& key, int value);
    double readProfileDouble(const std::string& section, const std::string& key, double def) const;
    void writeProfileDouble(const std::string& section, const std::string& key, double value);
    std::string readProfileString(const std::string& section, const std::string& key,
                                  const std::string& def) const;
    void writeProfileString(const std::string& section, const std::string& key,
                            const std::string& value);
    // The stored string split at ";", empty items kept; nothing stored gives no items.
    qv::vector<std::string> readProfileStrings(const std::string& section,
                                               const std::string& key) const;
    void writeProfileStrings(const std::string& section, const std::string& key,
                             const qv::vector<std::string>& list);

    Settings& settings() { return m_settings; }
    CoreAppPrivate& queue() { return *m_private; }

private:
    static std::atomic<CoreApp*> m_instance;
    // Held while a thread posts through postToCurrent and while the core stops being the
    // instance, so that no post reaches a queue on its way out.
    static std::mutex m_instanceMutex;

    std::unique_ptr<CoreAppPrivate> m_private;
    std::thread::id m_mainThread;
    std::string m_name;
    std::string m_version;
    std::string m_company;
    std::mutex m_tempMutex;
    std::string m_tempFolder;
    std::string m_configFolder;
    Settings m_settings;
};
