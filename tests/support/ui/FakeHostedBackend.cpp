/*
 * Answers a hosted window's native questions by looking up, on every call, the fake window whose
 * view holds it. Nothing of that window is cached, so once it leaves the platform's list the id is
 * null, the origin is a default point and the hosted window is inactive.
 */
#include "support/ui/FakeHostedBackend.h"

#include "support/ui/FakePlatform.h"
#include "ui/windows/Window.h"

namespace kvtest {

FakeHostedBackend::FakeHostedBackend(ui::Window& owner, FakePlatform& platform, WidgetId__* host)
    : m_owner(owner), m_platform(platform), m_host(host) {}

FakeWindowBackend* FakeHostedBackend::host() const {
    for (FakeWindowBackend* b : m_platform.backends)
        if (b->viewId() == m_host)
            return b;
    return nullptr;
}

WindowId__* FakeHostedBackend::windowId() const {
    const FakeWindowBackend* h = host();
    return h != nullptr ? h->windowId() : nullptr;
}

WidgetId__* FakeHostedBackend::viewId() const {
    return reinterpret_cast<WidgetId__*>(const_cast<FakeHostedBackend*>(this));
}

bool FakeHostedBackend::isActive() const {
    const FakeWindowBackend* h = host();
    return h != nullptr && h->isActive();
}

void FakeHostedBackend::setFrame(ui::Rect frame) {
    const ui::Size size{frame.width, frame.height};
    // A frame that only moves stops here; the size is stored before the report, so clientSize()
    // already gives the new value inside onNativeResize().
    if (size == m_size)
        return;
    m_size = size;
    m_owner.onNativeResize(size);
}

ui::Point FakeHostedBackend::clientOrigin() const {
    const FakeWindowBackend* h = host();
    return h != nullptr ? h->clientOrigin() : ui::Point{};
}

} // namespace kvtest
