#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {
namespace impl {

// The hand-off to the main thread that signals use; given by the application
// core. Without a CoreApp nothing is the main thread and posted work is dropped
// (with a debug message).
bool OnMainThread();
void PostToMainThread(std::function<void()> fn);

// Base of every slot: the connected flag, which may be cleared from any thread.
struct state {
    std::atomic<bool> connected{true};
    virtual ~state() = default;
};

template <typename... Args>
struct slot : state {
    virtual void call(const Args&... args) = 0;
};

template <typename F, typename... Args>
struct function_slot final : slot<Args...> {
    explicit function_slot(F f) : callable(std::move(f)) {}
    void call(const Args&... args) override {
        if (!this->connected.load())
            return;
        callable(args...);
    }
    F callable;
};

struct dummy_mutex {
    void lock() {}
    void unlock() {}
};

// The slots of one signal, shared with emissions in progress so that a slot
// that destroys the signal does not pull the list from under the walk.
template <typename... Args>
struct slot_list {
    std::vector<std::shared_ptr<slot<Args...>>> slots;
    bool signalAlive = true;

    // Calls the slots present when the walk begins, in connection order.
    void emit(const Args&... args) {
        const std::size_t count = slots.size();
        for (std::size_t i = 0; i < count && signalAlive; ++i) {
            auto s = slots[i];
            s->call(args...);
        }
    }
};

} // namespace impl

// A handle to one slot of a signal; it disconnects nothing by itself.
class connection {
public:
    connection() = default;
    explicit connection(std::weak_ptr<impl::state> s) : m_slot(std::move(s)) {}

    // Clears the slot's flag; nothing happens when the signal has died.
    void disconnect() {
        if (auto s = m_slot.lock())
            s->connected.store(false);
    }
    bool connected() const {
        auto s = m_slot.lock();
        return s && s->connected.load();
    }

private:
    std::weak_ptr<impl::state> m_slot;
};

// Cuts its connection when it ends. Move-only.
class scoped_connection {
public:
    scoped_connection() = default;
    scoped_connection(connection c) : m_connection(std::move(c)) {}
    scoped_connection(scoped_connection&& other) noexcept
        : m_connection(std::exchange(other.m_connection, connection())) {}
    scoped_connection& operator=(scoped_connection&& other) noexcept {
        if (this != &other) {
            m_connection.disconnect();
            m_connection = std::exchange(other.m_connection, connection());
        }
        return *this;
    }
    scoped_connection(const scoped_connection&) = delete;
    scoped_connection& operator=(const scoped_connection&) = delete;
    ~scoped_connection() { m_connection.disconnect(); }

    void disconnect() { m_connection.disconnect(); }
    bool connected() const { return m_connection.connected(); }

private:
    connection m_connection;
};

// The slot list of a signal. Connecting and destroying happen on the main thread.
template <typename Mutex, typename... Args>
class signal_type {
public:
    signal_type() = default;
    signal_type(const signal_type&) = delete;
    signal_type& operator=(const signal_type&) = delete;
    ~signal_type() {
        m_list->signalAlive = false;
        while (!m_list->slots.empty())
            m_list->slots.pop_back();
    }

    // Appends a slot calling f with the emitted arguments. Connecting the same
    // callable twice calls it twice.
    template <typename F>
    connection connect(F&& f) {
        using Slot = impl::function_slot<std::decay_t<F>, Args...>;
        auto s = std::make_shared<Slot>(std::forward<F>(f));
        m_list->slots.push_back(s);
        return connection(std::weak_ptr<impl::state>(s));
    }

    // The number of slots held, connected or not.
    std::size_t slotCount() const { return m_list->slots.size(); }

protected:
    std::shared_ptr<impl::slot_list<Args...>> m_list = std::make_shared<impl::slot_list<Args...>>();
};

// A typed signal. Emitted on the main thread it calls its connected slots at
// once, in connection order; emitted on another thread it posts the emission,
// with copies of the arguments, to the main thread. A posted emission whose
// signal has died by the time it runs does nothing.
template <typename... Args>
class signal : public signal_type<impl::dummy_mutex, Args...> {
public:
    void operator()(const Args&... args) const {
        if (impl::OnMainThread()) {
            auto hold = this->m_list;
            hold->emit(args...);
        } else {
            post(args...);
        }
    }

    // Always posts the emission, also on the main thread.
    void post(const Args&... args) const {
        std::weak_ptr<impl::slot_list<Args...>> list = this->m_list;
        impl::PostToMainThread([list, copies = std::make_tuple(std::decay_t<Args>(args)...)] {
            if (auto hold = list.lock())
                std::apply([&hold](const auto&... a) { hold->emit(a...); }, copies);
        });
    }
};

} // namespace qv

// Owns the connections an object made and cuts them all when it dies.
class Connector {
public:
    Connector() = default;
    Connector(Connector&&) = default;
    Connector& operator=(Connector&&) = default;

    template <typename Signal, typename F>
    void connect(Signal& s, F&& f) {
        m_connections.emplace_back(s.connect(std::forward<F>(f)));
    }

    // Connects a member function of obj; obj must outlive the connection,
    // which holds when obj is this Connector's owner.
    template <typename Signal, typename T, typename... MArgs>
    void connect(Signal& s, T& obj, void (T::*method)(MArgs...)) {
        T* target = &obj;
        m_connections.emplace_back(
            s.connect([target, method](const auto&... args) { (target->*method)(args...); }));
    }

    // Cuts every connection made so far.
    void disconnectAll() { m_connections.clear(); }

private:
    std::vector<qv::scoped_connection> m_connections;
};
