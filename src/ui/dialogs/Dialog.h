#pragma once

#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

class BoxLayout;
class Button;

// The result of a dialog, and as a bit mask the standard buttons wanted. Any other int is a
// result of the dialog's own.
enum ModalResult : int { ModalOk = 1, ModalCancel = 2, ModalApply = 16 };

inline ModalResult operator|(ModalResult a, ModalResult b) {
    return ModalResult(int(a) | int(b));
}

// The state of a dialog behind its public face.
class DialogPrivate : public WindowPrivate {
public:
    DialogPrivate(WindowId__* parent, AcrylicStyle style);
    ~DialogPrivate() override;

    // Running as a sheet of the parent (beginModal).
    bool sheet = false;
    // Running under doModal.
    bool modal = false;
    // doModal's loop goes on while set.
    bool running = false;
    // done is deciding a result now (endDialog).
    bool deciding = false;
    // A result was accepted in this run: the run gives no other.
    bool answered = false;
    int result = 0;
    // Ends the doModal loop that waits for this dialog with the result; empty when none waits.
    // The loop keeps its own state, so it ends cleanly even if the dialog dies inside it.
    std::function<void(int)> finishRun;
    // The standard buttons made by addButtons; owned by the layout.
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    Button* applyButton = nullptr;
};

// A window that asks the user something and ends with an integer result. It runs
// application-modal in a nested loop that returns the result (doModal), as a sheet of its
// parent that returns at once and hands the result to a callback (beginModal), or floating
// beside the other windows (showModeless). Return and Enter end a modal dialog or a sheet with
// OK, Escape and the close button end any dialog with Cancel. Modal dialogs and sheets are on
// the application's dialog stack (DialogStack) while they run, and the parent's input is
// blocked meanwhile. Main thread only.
//
// Two ways end a run with a result that the callback and a waiting doModal hear:
// - endDialog asks done first, which may refuse and keep the dialog running. The buttons, the
//   keys, the close button and a quit request end dialogs this way, so that what the dialog's
//   Cancel puts back is put back.
// - cancel does not ask done: for a dialog that cannot stay whatever done would say (its native
//   window was destroyed, the work it shows was dropped).
// Each run gives one answer: while done is deciding (it may run a box of its own, in whose loop
// a quit request comes) the dialog is not asked again by anyone, and once a result has been
// accepted no other follows. endModal ends the run without the callback.
class Dialog : public Window {
public:
    // Hidden; a null parent becomes the application's current main window. Throws
    // std::logic_error without an Application.
    explicit Dialog(std::string_view title, WindowId__* parent = nullptr,
                    AcrylicStyle style = AcrylicStyle::Window);
    // A dialog that dies while it runs leaves the dialog stack and unblocks its parent.
    ~Dialog() override;

    // After the window's own key routing: Return and Enter end a shown modal dialog or sheet
    // with 1, Escape ends any shown dialog with 2.
    void onKeyDown(const KeyEvent& event) override;
    // A new button with the text on this dialog.
    virtual Button* createButton(const std::string& text);
    // Asked before a result ends the dialog: false refuses it and the dialog stays.
    virtual bool done(int /*result*/) { return true; }

    // Shows the dialog application-modal, centred on its parent, and returns its result once
    // one is accepted. Posted work and timers keep running meanwhile.
    int doModal();
    // Shows the dialog as a sheet of its parent (on its own without one) and returns at once;
    // the accepted result goes to the callback before the parent becomes key again.
    void beginModal(std::function<void(int)> callback);
    // Shows the dialog floating and returns at once; without a stored position it is centred
    // on its parent.
    void showModeless();
    // Ends the dialog with the result if done agrees: the callback, then endModal. Nothing while
    // done is deciding another result or after a result was accepted in this run.
    void endDialog(int result);
    // Ends the dialog with the result unconditionally: it leaves the dialog stack (when on top),
    // unblocks and activates its parent, and is dismissed.
    void endModal(int result);
    // Ends the dialog with Cancel without asking done (nothing when it has ended or answered
    // already); a result callback and a waiting doModal hear Cancel. A done deciding meanwhile
    // is answered by this Cancel: its own result, if it accepts one, is not given.
    void cancel();
    // The native window was destroyed from outside: the dialog cannot stay, so it is cancelled.
    void onNativeDestroyed() override;
    // Makes the standard buttons of the mask and places them: below the contents of a vertical
    // layout, right-aligned with OK rightmost; at the end of a horizontal one, OK on top.
    // Returns the row or column made; null (and no buttons) without a layout.
    BoxLayout* addButtons(BoxLayout* layout, ModalResult mask);
    // The OK, Cancel or Apply button made by addButtons; null for other values or when not made.
    Button* getButton(ModalResult which) const;

    bool isModal() const { return priv().modal; }
    bool isSheet() const { return priv().sheet; }
    // True while done is deciding a result.
    bool isDeciding() const { return priv().deciding; }
    DialogPrivate& priv() { return static_cast<DialogPrivate&>(Window::priv()); }
    const DialogPrivate& priv() const { return static_cast<const DialogPrivate&>(Window::priv()); }

private:
    // Blocks or unblocks the parent window's input.
    void blockParent(bool block);
    // The accepted result, the run's only one: the callback, then endModal, unless the callback
    // deleted the dialog.
    void finish(int result);
    // A new run starts: it may give its answer.
    void startRun();
    // The end of a modal or sheet run: the parent's input, the native mode, the dialog stack
    // and a waiting loop.
    void leaveModalState(int result);

    std::function<void(int)> m_callback;
};

// The toolkit window of a native window id; null when the id is no open toolkit window.
Window* getWindow(WindowId__* id);

// What the dialog or window runs over: a toolkit window's parent, or the window a dialog of the
// system's own was opened over; null for neither.
WindowId__* WindowRunsOver(WindowId__* id);

// True while a modal dialog or a sheet runs over the window: one whose parent is the window, or
// one that runs over such a dialog in turn. A dialog of the system's own counts over the window
// it was opened over (SystemDialogRun). Floating dialogs do not count.
bool HasDialogOver(WindowId__* window);

} // namespace ui
