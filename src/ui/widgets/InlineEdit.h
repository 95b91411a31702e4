#pragma once

#include "ui/widgets/NEdit.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// A one-line field that opens over a rectangle of a window to edit a text in place. It closes
// on Return or Enter (accepting), Escape (cancelling), the loss of the focus or the teardown of
// its window (accepting), reports the result once through its signal, gives the focus back to
// what had it before, and deletes itself. Connect to the signal right after constructing it and
// keep no pointer to it after the signal. Main thread only.
class InlineEdit : public NEdit {
public:
    // rect in the window's client coordinates; selectAll false puts the caret at the end;
    // maxLength -1: no limit.
    InlineEdit(Window& window, Rect rect, std::string_view text, bool selectAll, int maxLength);

    // The text when accepted, nothing when cancelled.
    qv::signal<std::optional<std::string>> resultSignal;

    // Sets whether the edit is accepted, and closes.
    void dismiss(bool accept);
    // Return and Enter accept, Escape cancels; either closes. The event stays unhandled.
    void onKeyDown(const KeyEvent& event) override;
    // Closes: hides, reports, gives the focus back (unless the focus moved elsewhere, which
    // closed it), deletes itself. Once only.
    void onDestroy() override;
    int colorSettingsId() const override { return -1; }

private:
    ~InlineEdit() override = default;

    bool m_accept = true;
    bool m_closing = false;
};

} // namespace ui
