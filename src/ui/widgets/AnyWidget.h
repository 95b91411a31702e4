#pragma once

#include <variant>

namespace ui {

class NWidget;
class Widget;
class Window;

// A drawn widget (alternative 0) or a native control (alternative 1), neither owned: the
// keyboard focus of a window and the entries of layout walks may be either kind. Two values are
// equal when they hold the same alternative and the same pointer.
class AnyWidget : public std::variant<Widget*, NWidget*> {
public:
    using std::variant<Widget*, NWidget*>::variant;
    AnyWidget() : std::variant<Widget*, NWidget*>(static_cast<Widget*>(nullptr)) {}

    Widget* widget() const { return index() == 0 ? std::get<0>(*this) : nullptr; }
    NWidget* nwidget() const { return index() == 1 ? std::get<1>(*this) : nullptr; }
    // The window that owns the widget; null for a null pointer.
    Window* parent() const;
};

} // namespace ui
