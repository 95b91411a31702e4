/*
 * Keeps the platform view of a native control, and supplies the application font.
 */
#include "ui/widgets/NativeViewWidget.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"

#include <stdexcept>

namespace ui {

NativeViewWidget::~NativeViewWidget() = default;

void NativeViewWidget::attachView(std::unique_ptr<NativeViewBackend> view) {
    if (!view)
        throw std::logic_error("the platform made no native view");
    // Stored before registering, because the id is read through m_view.
    m_view = std::move(view);
    registerView(m_view->viewId());
}

Font ApplicationFont() {
    const Application* app = Application::instance();
    return app != nullptr ? app->font() : Font();
}

} // namespace ui
