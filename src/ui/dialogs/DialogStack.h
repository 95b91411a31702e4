#pragma once

#include "ui/platform/WindowId.h"

#include <deque>
#include <functional>
#include <vector>

class CoreApp;

namespace ui {

// The application's modal dialog stack and the quit that waits for it. One per application
// (Application::dialogs), main thread only.
//
// The stack holds, innermost last, every modal run of a dialog of the toolkit (doModal, a sheet)
// and every dialog of the system's own (a file chooser, with the window it runs over); beside it
// the pop-up menus whose loops run. Every way to end the program (Exit, a signal, the session's
// end) is a quit request here; it ends in the quit the application gives, which asks every main
// window to close, and the windows ask about unsaved changes. Nothing else runs that quit.
//
// What always holds:
// 1. Each run enters once before it starts and leaves once after it ends. Entries go from the
//    top only: a run that ends while others run above it stays, marked ended, until every entry
//    above it has gone; meanwhile it counts for nothing (not the top, over no window, not waited
//    for by a quit).
// 2. A quit request runs the quit at once when no dialog or pop-up menu runs, no handler of a
//    window (a command, a key, a click, a close) is under way and no quit waits or runs.
// 3. Otherwise it waits. Each dialog of the toolkit on the stack is asked once per request to
//    end with Cancel through its done (Dialog::endDialog), innermost first, so that what its
//    Cancel puts back is put back; one that refuses (a progress sheet, until its run has
//    stopped) and a dialog of the system's own are waited for. A dialog that opens while the
//    quit waits is asked too, from inside its own loop, when it opens over a dialog the quit is
//    ending. Any other is the user's to answer and is not asked: one that runs over no dialog
//    the quit is ending (the question of the user's Close in another window, asked once), and
//    one that opens once the dialogs have all gone, from the work the quit waits for (a Save As
//    going on after its chooser: the replace question, an error). A dialog that is the user's
//    stays the user's through further requests, so that a window whose question the user is
//    answering is asked once. A dialog asked while its own done was under way (a box of that
//    done running) is asked again once that done has refused.
// 4. A handler under way holds a quit request as a dialog does: the nested loops it runs with
//    no dialog on the stack (a device wait, a file prompt's pump after its chooser has gone)
//    never run the quit. An open pop-up menu is closed as a dialog's Cancel is, choosing
//    nothing, and none opens while the quit waits, so that a quit never waits on a menu the
//    user left open. A waiting quit runs once the stack is empty, no menu's loop runs and no
//    handler is under way, from the next poll of the queue: the loops of the ended dialogs and
//    menus and the handlers that opened them return first, so that what the user chose is
//    carried out before the quit asks about what is still unsaved.
//    The program's launch counts as a handler under way, from the platform's announcement until
//    the first main window's startup has returned: a quit asked before (a terminate signal while
//    the program starts) closes that window once it is up.
// 5. A quit request while the quit runs (its save questions, their Save As) joins it: nothing is
//    asked twice.
// 6. A report the program makes on its own, not in answer to the user (a started program that
//    failed later), is not shown once a quit waits or runs (AppTakesOwnReports): its box would
//    count as the user's under 3 and hold the quit, or stand alone after the last window.
class DialogStack {
public:
    // The stack of the application whose queue runs the waiting quit; quit carries a quit out.
    DialogStack(CoreApp& app, std::function<void()> quit);
    DialogStack(const DialogStack&) = delete;
    DialogStack& operator=(const DialogStack&) = delete;

    // A modal run of a dialog of the toolkit starts.
    void push(WindowId__* dialog);
    // A dialog of the system's own starts over the window.
    void pushSystem(WindowId__* dialog, WindowId__* over);
    // Removes the top entry, with the ended ones it uncovers; nothing when the stack is empty.
    void pop();
    // The dialog's run ended: it leaves when on top, else it is marked ended (1).
    void leave(WindowId__* dialog);

    // The innermost dialog, or null.
    WindowId__* top() const;
    bool empty() const { return m_entries.empty(); }
    // The dialogs that run, not ended, the innermost last.
    std::vector<WindowId__*> running() const;
    // The window a dialog of the system's own runs over; null when it is none that runs.
    WindowId__* systemDialogOwner(WindowId__* dialog) const;

    // A quit request (2 to 5).
    void requestQuit();
    bool quitWaits() const { return m_quitWaits; }
    // A quit waits or runs (6).
    bool quitUnderWay() const { return m_quitWaits || m_quitting; }

    // A handler of a window starts or ends (WindowHandlerScope); a waiting quit runs only once
    // none is under way (4).
    void handlerStarted();
    void handlerEnded();
    // The dialog's done refused a result (3).
    void refused(WindowId__* dialog);

    // A pop-up menu's loop runs for as long as this lives; a waiting quit ends it through close,
    // which makes the menu give no choice (4).
    class MenuRun {
    public:
        MenuRun(DialogStack& stack, std::function<void()> close);
        ~MenuRun();
        MenuRun(const MenuRun&) = delete;
        MenuRun& operator=(const MenuRun&) = delete;

    private:
        DialogStack& m_stack;
        int m_serial;
    };

private:
    struct Entry {
        WindowId__* dialog = nullptr;
        // The window a dialog of the system's own runs over; null for the toolkit's dialogs.
        WindowId__* over = nullptr;
        bool system = false;
        // Ended under another run; leaves once on top.
        bool ended = false;
        // Done with by the waiting quit's request: asked to end, or left to the user (3). Asked
        // again only by another request, and never when the user's.
        bool asked = false;
        // Opened while the quit waited, over no dialog it was ending: the user's (3).
        bool usersOwn = false;
        // Asked while its own done was under way: asked again once that done has refused.
        bool passedOver = false;
    };

    // Marks the quit as running for as long as it lives.
    class QuitRun {
    public:
        explicit QuitRun(DialogStack& stack);
        ~QuitRun();
        QuitRun(const QuitRun&) = delete;
        QuitRun& operator=(const QuitRun&) = delete;

    private:
        DialogStack& m_stack;
        bool m_outer;
    };

    // An open pop-up menu and how to close it.
    struct OpenMenu {
        int serial = 0;
        std::function<void()> close;
    };

    Entry* find(WindowId__* dialog);
    const Entry* find(WindowId__* dialog) const;
    void enter(Entry entry);
    // True when the new entry runs over a dialog the waiting quit is ending (3).
    bool overEndingDialog(const Entry& entry) const;
    // The quit itself, at once: the quit function, during which requests join it (5).
    void quit();
    // Closes every open pop-up menu (4).
    void closeMenus();
    // The waiting quit's step: the dialogs asked, else the quit once nothing runs (3, 4).
    void runWaitingQuit();
    // A dialog or a menu runs, or a handler is under way: a quit waits (2, 4).
    bool busy() const;
    // Asks each dialog of the toolkit on the stack not yet asked to end with Cancel (3).
    void askDialogs();
    // The waiting quit's step at the start of the next poll, once nothing keeps it waiting.
    void runWhenFree();

    CoreApp& m_app;
    std::function<void()> m_quit;
    std::deque<Entry> m_entries;
    std::vector<OpenMenu> m_menus;
    int m_menuSerial = 0;
    int m_handlers = 0;
    bool m_quitWaits = false;
    bool m_quitting = false;
};

} // namespace ui
