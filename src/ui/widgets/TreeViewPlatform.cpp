/*
 * Makes a request for a native tree fail with std::logic_error instead of returning null.
 */
#include "ui/platform/Platform.h"
#include "ui/platform/TreeViewBackend.h"

#include <stdexcept>

namespace ui {

std::unique_ptr<TreeViewBackend> Platform::createTreeView(NWidget&, TreeViewModel&) {
    throw std::logic_error("this platform has no native trees");
}

} // namespace ui
