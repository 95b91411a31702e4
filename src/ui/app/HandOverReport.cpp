#include "ui/app/HandOverReport.h"

#include "core/values/Document.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"

#include <algorithm>
#include <utility>

namespace {

// The report of the routing that runs now; main thread only.
std::shared_ptr<HandOverReport>& Current() {
    static std::shared_ptr<HandOverReport> current;
    return current;
}

} // namespace

HandOverReport::HandOverReport(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

HandOverReport::~HandOverReport() {
    const std::string told = text();
    CoreApp* app = CoreApp::instance();
    if (told.empty() || app == nullptr)
        return;
    // The last holder may be a window going away or a finished routing call: the box, with its
    // loop, comes from the queue.
    app->post([told] {
        if (!AppMainWindows().empty())
            Document::showErrorBox(told);
    });
}

std::shared_ptr<HandOverReport> HandOverReport::current() {
    return Current();
}

HandOverReport::Scope::Scope(std::shared_ptr<HandOverReport> report)
    : m_previous(std::exchange(Current(), std::move(report))) {}

HandOverReport::Scope::~Scope() {
    Current() = std::move(m_previous);
}

void HandOverReport::fail(const std::string& path, std::string message, std::string line) {
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    m_failures.push_back(
        {std::size_t(found - m_paths.begin()), std::move(message), std::move(line)});
}

std::string HandOverReport::text() const {
    if (m_failures.size() < 2)
        return m_failures.empty() ? std::string() : m_failures.front().message;
    std::vector<Failure> ordered = m_failures;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Failure& a, const Failure& b) { return a.order < b.order; });
    std::string text = "Error loading files\n";
    for (const Failure& failure : ordered)
        text += "\n" + failure.line;
    return text;
}
