/*
 * Supplies the base answers for parts a platform may leave out: a null pointer where callers can
 * do without the part, std::logic_error where a control needs its native view. The backend headers
 * are included because std::unique_ptr needs the complete type to destroy what it holds;
 * FilePanels, returned as a plain pointer, can stay forward-declared.
 */
#include "ui/platform/Platform.h"

#include "ui/platform/ListViewBackend.h"
#include "ui/platform/MenuBackend.h"
#include "ui/platform/NativeViews.h"
#include "ui/platform/TreeViewBackend.h"
#include "ui/platform/WindowBackend.h"

#include <stdexcept>

namespace ui {

// The answers of a platform that lacks the optional parts.

std::unique_ptr<WindowBackend> Platform::createHostedWindow(Window&, WidgetId__*) {
    return nullptr;
}

std::unique_ptr<MenuBackend> Platform::createMenu(Menu&) {
    return nullptr;
}

std::unique_ptr<EditViewBackend> Platform::createEditView(NEdit&) {
    throw std::logic_error("this platform has no native edit fields");
}

std::unique_ptr<TextViewBackend> Platform::createTextView(NTextEdit&) {
    throw std::logic_error("this platform has no native text editors");
}

std::unique_ptr<CalendarViewBackend> Platform::createCalendarView(NCalendarCtrl&) {
    throw std::logic_error("this platform has no native calendars");
}

FilePanels* Platform::filePanels() {
    return nullptr;
}

std::unique_ptr<TreeViewBackend> Platform::createTreeView(NWidget&, TreeViewModel&) {
    throw std::logic_error("this platform has no native trees");
}

// Throws only when a list asks for its view, not at start-up.
std::unique_ptr<ListViewBackend> Platform::createListView(NWidget&, ListViewHost&) {
    throw std::logic_error("this platform has no native lists");
}

} // namespace ui
