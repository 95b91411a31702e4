#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/VorelLib.h"
#include "library/tree/Library.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/commands/Command.h"

namespace {

// The delegate's keyboard dialog shows: the Keyboard command's check follows it, whichever
// window opened or closed it.
bool KeyboardShowing() {
    const Application* app = Application::instance();
    const auto* delegate = dynamic_cast<const AppDelegate*>(app ? app->delegate() : nullptr);
    return delegate != nullptr && delegate->isKeyboardShowing();
}

} // namespace

// Every tick recomputes every state from scratch; the window's setters fire a command's changed
// signal only when its state changes, so an idle tick repaints nothing that stayed.
//
// While a load runs (the rules are applied once as it starts, the tick then waits for its end)
// the views show no library, so every command that needs one greys by the rules below; so do
// New Sound, Import and Paste, which need the list's group. The visible states stay as they
// were: the menus keep their shape until the file has landed, and Close stays to leave the load.
void VorelLib::onIdle() {
    if (m_keyboardCommand != nullptr)
        m_keyboardCommand->setChecked(KeyboardShowing());

    const bool loading = isLoading();
    const Library* shown = selectedLibrary();
    const bool L = shown != nullptr;
    const bool live = L && docTemplateId() == LiveSetLibrary;
    const bool sounds = L && docTemplateId() == SoundLibrary;
    const bool R = L && !m_list->selectedRows().empty();
    const PatchDump* current = R ? m_list->patchDumpAt(m_list->curSel()) : nullptr;
    const bool C = current != nullptr && !current->empty();
    const bool V1 = L && m_list->validPatchSelected();
    const bool V2 = L && m_list->validPatchesSelected();
    const bool U = L && canUndo();
    const bool D = L && canRedo();
    const bool G = L && m_tree->canGoUp();
    const bool S = L && m_list->allowSwap(m_clipboard);
    const bool E = sounds && !R;
    const bool F = L && shown->children().empty();
    const bool P = m_clipboard.rootItemCount() != 0;
    const auto show = [this, loading](int id, bool visible) {
        if (!loading)
            showCommand(id, visible);
    };

    enableCommand(4, L);
    for (int id : {5, 6, 16})
        show(id, L);
    for (int id : {12, 13, 14})
        show(id, live);
    enableCommand(22, U);
    enableCommand(23, D);
    enableCommand(31, live);
    for (int id : {25, 26, 28, 29, 32})
        enableCommand(id, L);
    enableCommand(63, G);
    for (int id : {35, 38}) {
        enableCommand(id, C);
        show(id, !E);
    }
    enableCommand(36, R || (E && F));
    enableCommand(41, V1);
    enableCommand(42, R);
    enableCommand(51, S);
    enableCommand(39, live && R);
    for (int id : {41, 42, 51, 39})
        show(id, !sounds);
    enableCommand(44, !loading);
    show(44, E && F);
    for (int id : {45, 46}) {
        enableCommand(id, R);
        show(id, !E);
    }
    for (int id : {47, 60, 61})
        enableCommand(id, V1);
    for (int id : {47, 60, 61})
        show(id, !E);
    enableCommand(49, V1);
    enableCommand(50, P && !loading);
    for (int id : {54, 55, 57}) {
        enableCommand(id, V2);
        show(id, !E);
    }
    enableCommand(58, !loading);
}
