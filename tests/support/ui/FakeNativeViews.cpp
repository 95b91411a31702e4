/*
 * Moves keyboard focus between fake controls and creates their views. The single record of focus
 * is the window's focusedControl pointer, which views read and write but do not copy, so at most
 * one control per window has it. Gaining and losing focus run the controls' glue, as does typing
 * for text changes.
 */
#include "support/ui/FakeNativeViews.h"

#include "support/ui/FakePlatform.h"
#include "ui/widgets/NCalendarCtrl.h"
#include "ui/widgets/NEdit.h"
#include "ui/widgets/NTextEdit.h"
#include "ui/widgets/NWidgetGlue.h"

namespace kvtest {

FakeViewState::FakeViewState(ui::NWidget& c, FakeWindowBackend& w) : control(c), window(w) {}

FakeViewState::~FakeViewState() {
    // A view that goes away takes no focus with it, and runs no glue for a dying control.
    if (window.focusedControl == &control)
        window.focusedControl = nullptr;
}

WidgetId__* FakeViewState::id() const {
    return reinterpret_cast<WidgetId__*>(const_cast<FakeViewState*>(this));
}

void FakeViewState::focus() {
    // Focusing the control that already has focus runs no glue, so handlers see one focus-in per
    // gain.
    if (window.focusedControl == &control)
        return;
    // The old control hears of its loss before the new one is recorded and told of its gain.
    TakeFocusFromControl(window);
    window.focusedControl = &control;
    ui::NWidget_onFocusIn(&control);
}

bool FakeViewState::hasFocus() const {
    return window.focusedControl == &control;
}

void TakeFocusFromControl(FakeWindowBackend& window) {
    if (ui::NWidget* old = window.focusedControl) {
        // Cleared before the glue runs, so a focus-out handler sees hasFocus() as false and a
        // nested call finds nothing left to take.
        window.focusedControl = nullptr;
        ui::NWidget_onFocusOut(old);
    }
}

void FakeEditView::type(std::string_view text) {
    // The value is stored first, since the control may read text() while handling the change.
    // setText() stores without this report.
    value = text;
    static_cast<ui::NEdit&>(state.control).onNativeTextChanged();
}

} // namespace kvtest

namespace kvtest {

void FakeWindowBackend::focusView() {
    ++viewFocused;
    TakeFocusFromControl(*this);
}

bool FakeWindowBackend::beginDrag(ui::Size imageSize, std::function<void(ui::Painter&)> draw,
                                  ui::Point offset) {
    drags.push_back({imageSize, offset, std::move(draw)});
    return dragStarts;
}

std::unique_ptr<ui::EditViewBackend> FakePlatform::createEditView(ui::NEdit& control) {
    return std::make_unique<FakeEditView>(control, backend(*control.parent()));
}

std::unique_ptr<ui::TextViewBackend> FakePlatform::createTextView(ui::NTextEdit& control) {
    return std::make_unique<FakeTextView>(control, backend(*control.parent()));
}

std::unique_ptr<ui::CalendarViewBackend>
FakePlatform::createCalendarView(ui::NCalendarCtrl& control) {
    return std::make_unique<FakeCalendarView>(control, backend(*control.parent()));
}

} // namespace kvtest
