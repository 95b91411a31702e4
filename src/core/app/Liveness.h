#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace qv {

// A liveness token for an object that posts work naming itself: keep one as a
// member and wrap the posted function with guard(), and the function does
// nothing once the object has died. A copy is a new token (a copied object is
// another object). Guarded functions may be made on any thread; they must run
// where the owner dies (the main thread), as posted work does.
class liveness {
public:
    liveness() : m_token(std::make_shared<char>()) {}
    liveness(const liveness&) : liveness() {}
    liveness& operator=(const liveness&) { return *this; }

    // fn wrapped so that it runs only while the token's owner lives.
    std::function<void()> guard(std::function<void()> fn) const {
        return [alive = std::weak_ptr<char>(m_token), fn = std::move(fn)] {
            if (alive.lock())
                fn();
        };
    }
    // A token that expires when the owner dies, for code that checks after a call that may
    // have destroyed it.
    std::weak_ptr<char> watch() const { return m_token; }

private:
    std::shared_ptr<char> m_token;
};

} // namespace qv
