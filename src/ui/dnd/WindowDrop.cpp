/*
 * Keeps a window's drop settings in its private data and answers from them whether files or text
 * are accepted. The enabled flag is stored separately and does not change either answer, so
 * callers must ask for it themselves.
 */
#include "ui/dnd/DropRules.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

void Window::setDragAcceptsExtensions(const std::set<std::string>& extensions) {
    m_d->acceptedExtensions = extensions;
}

bool Window::dragAcceptsFiles(const std::vector<std::string>& paths) const {
    return AcceptsFileExtensions(m_d->acceptedExtensions, paths, ExtensionCase::Exact);
}

void Window::setDragAcceptsText(bool accepts) {
    m_d->acceptsText = accepts;
}

bool Window::dragAcceptsText() const {
    return m_d->acceptsText;
}

void Window::setDragDropEnabled(bool enabled) {
    m_d->dropEnabled = enabled;
}

bool Window::isDragDropEnabled() const {
    return m_d->dropEnabled;
}

} // namespace ui
