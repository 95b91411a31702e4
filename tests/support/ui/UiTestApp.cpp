/*
 * Builds an Application that owns a FakePlatform, and keeps a plain pointer to it that is valid
 * until shutdown.
 */
#include "support/ui/UiTestApp.h"

namespace kvtest {

UiTestApp::UiTestApp(const std::string& name) {
    auto platform = std::make_unique<FakePlatform>();
    m_platform = platform.get();
    m_app = std::make_unique<Application>(name, std::move(platform));
}

UiTestApp::~UiTestApp() = default;

void UiTestApp::shutdown() {
    m_app.reset();
    m_platform = nullptr;
}

} // namespace kvtest
