/*
 * Supplies the GTK platform's list view backend as a new GtkListView owned by the caller.
 */
#include "ui_platform/app/GtkApplication.h"
#include "ui_platform/native/GtkListView.h"

namespace ui {

std::unique_ptr<ListViewBackend> GtkPlatform::createListView(NWidget& control, ListViewHost& host) {
    return std::make_unique<GtkListView>(control, host);
}

} // namespace ui
