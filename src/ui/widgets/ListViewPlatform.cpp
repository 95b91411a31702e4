/*
 * Refuses native lists by throwing, so a caller never receives a null backend.
 */
#include "ui/platform/ListViewBackend.h"
#include "ui/platform/Platform.h"

#include <stdexcept>

namespace ui {

std::unique_ptr<ListViewBackend> Platform::createListView(NWidget&, ListViewHost&) {
    throw std::logic_error("this platform has no native lists");
}

} // namespace ui
