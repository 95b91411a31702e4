#include "ui/dialogs/DialogStack.h"

#include "core/app/CoreApp.h"
#include "core/app/CoreAppPrivate.h"
#include "ui/app/AppOperations.h"
#include "ui/dialogs/Dialog.h"

#include <algorithm>
#include <utility>

namespace ui {

DialogStack::DialogStack(CoreApp& app, std::function<void()> quit)
    : m_app(app), m_quit(std::move(quit)) {}

void DialogStack::push(WindowId__* dialog) {
    enter(Entry{.dialog = dialog});
}

void DialogStack::pushSystem(WindowId__* dialog, WindowId__* over) {
    enter(Entry{.dialog = dialog, .over = over, .system = true});
}

void DialogStack::enter(Entry entry) {
    if (m_quitWaits) {
        // Opened over the dialogs a waiting quit ends: asked too, from inside its own loop.
        // Opened over another window, or once they have gone: the user's.
        if (overEndingDialog(entry))
            m_app.post([this] { runWaitingQuit(); });
        else
            entry.asked = entry.usersOwn = true;
    }
    m_entries.push_back(entry);
}

bool DialogStack::overEndingDialog(const Entry& entry) const {
    // Up the chain of what runs over what, the first dialog of the stack met decides. Each step
    // goes to another open window, so none is longer than their count and one.
    WindowId__* over = entry.system ? entry.over : WindowRunsOver(entry.dialog);
    const size_t longest = AppWindows().size() + 1;
    for (size_t step = 0; over != nullptr && step < longest; ++step) {
        if (const Entry* below = find(over))
            return !below->usersOwn;
        over = WindowRunsOver(over);
    }
    return false;
}

void DialogStack::pop() {
    if (m_entries.empty())
        return;
    m_entries.pop_back();
    while (!m_entries.empty() && m_entries.back().ended)
        m_entries.pop_back();
    runWhenFree();
}

void DialogStack::leave(WindowId__* dialog) {
    if (top() == dialog)
        pop();
    else if (Entry* entry = find(dialog))
        entry->ended = true;
}

WindowId__* DialogStack::top() const {
    return m_entries.empty() ? nullptr : m_entries.back().dialog;
}

std::vector<WindowId__*> DialogStack::running() const {
    std::vector<WindowId__*> dialogs;
    for (const Entry& entry : m_entries)
        if (!entry.ended)
            dialogs.push_back(entry.dialog);
    return dialogs;
}

WindowId__* DialogStack::systemDialogOwner(WindowId__* dialog) const {
    const Entry* entry = dialog != nullptr ? find(dialog) : nullptr;
    return entry != nullptr && entry->system ? entry->over : nullptr;
}

void DialogStack::requestQuit() {
    if (m_quitting)
        return;
    if (!m_quitWaits && !busy()) {
        quit();
        return;
    }
    m_quitWaits = true;
    // The dialogs the quit ends are asked again; those the user owns stay the user's, so that
    // a second request neither cancels the user's question nor has the quit ask that window
    // once more.
    for (Entry& entry : m_entries)
        if (!entry.usersOwn)
            entry.asked = false;
    closeMenus();
    runWaitingQuit();
}

void DialogStack::quit() {
    // A quit under way covers a waiting one, and every request until it has returned (also
    // when a window's close throws).
    const QuitRun run(*this);
    m_quitWaits = false;
    m_quit();
}

DialogStack::QuitRun::QuitRun(DialogStack& stack)
    : m_stack(stack), m_outer(!std::exchange(stack.m_quitting, true)) {}

DialogStack::QuitRun::~QuitRun() {
    if (m_outer)
        m_stack.m_quitting = false;
}

void DialogStack::handlerStarted() {
    ++m_handlers;
}

void DialogStack::handlerEnded() {
    --m_handlers;
    runWhenFree();
}

DialogStack::MenuRun::MenuRun(DialogStack& stack, std::function<void()> close)
    : m_stack(stack), m_serial(++stack.m_menuSerial) {
    m_stack.m_menus.push_back(OpenMenu{m_serial, std::move(close)});
}

DialogStack::MenuRun::~MenuRun() {
    std::erase_if(m_stack.m_menus,
                  [this](const OpenMenu& menu) { return menu.serial == m_serial; });
    m_stack.runWhenFree();
}

void DialogStack::closeMenus() {
    // A copy: a close may run code that opens or ends other menus.
    const std::vector<OpenMenu> menus = m_menus;
    for (const OpenMenu& menu : menus)
        menu.close();
}

void DialogStack::refused(WindowId__* dialog) {
    Entry* entry = find(dialog);
    if (entry == nullptr || !entry->passedOver)
        return;
    entry->passedOver = false;
    entry->asked = false;
    if (m_quitWaits)
        m_app.post([this] { runWaitingQuit(); });
}

DialogStack::Entry* DialogStack::find(WindowId__* dialog) {
    const auto it = std::find_if(m_entries.rbegin(), m_entries.rend(), [dialog](const Entry& e) {
        return e.dialog == dialog && !e.ended;
    });
    return it != m_entries.rend() ? &*it : nullptr;
}

const DialogStack::Entry* DialogStack::find(WindowId__* dialog) const {
    return const_cast<DialogStack*>(this)->find(dialog);
}

void DialogStack::runWaitingQuit() {
    if (!m_quitWaits || m_quitting)
        return;
    if (!m_entries.empty()) {
        askDialogs();
        return;
    }
    if (busy())
        return;
    quit();
}

void DialogStack::askDialogs() {
    // A dialog's done may run a nested loop, open a box of its own, end other dialogs or delete
    // itself: the stack is looked at afresh for each dialog asked.
    for (;;) {
        const auto next = std::find_if(m_entries.rbegin(), m_entries.rend(), [](const Entry& e) {
            return !e.system && !e.ended && !e.asked;
        });
        if (next == m_entries.rend() || !m_quitWaits)
            return;
        next->asked = true;
        auto* dialog = dynamic_cast<Dialog*>(getWindow(next->dialog));
        if (dialog == nullptr || !(dialog->isModal() || dialog->isSheet()) || dialog->isDismissed())
            continue;
        // Someone else's answer is being decided (the user's OK, whose done runs a box): asked
        // once that done has refused.
        if (dialog->isDeciding()) {
            next->passedOver = true;
            continue;
        }
        // Through done, as the Cancel button does.
        dialog->endDialog(ModalCancel);
    }
}

bool DialogStack::busy() const {
    return !m_entries.empty() || !m_menus.empty() || m_handlers > 0;
}

void DialogStack::runWhenFree() {
    if (!m_quitWaits || busy())
        return;
    // The loops of the dialogs that ended, and the code after them, return first.
    m_app.queue().deferToNextPoll([this] { runWaitingQuit(); });
}

} // namespace ui
