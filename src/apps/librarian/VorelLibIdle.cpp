#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/LibCommand.h"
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

    enableCommand(CmdSave, L);
    for (int id : {CmdSaveAs, CmdClose, CmdExportText})
        show(id, L);
    for (int id : {CmdExportCubase, CmdExportCakewalk, CmdExportDigitalPerformer})
        show(id, live);
    enableCommand(CmdUndo, U);
    enableCommand(CmdRedo, D);
    enableCommand(CmdTransmitAll, live);
    for (int id : {CmdSearch, CmdRemoveDuplicates, CmdSelectAll, CmdInvertSelection, CmdReceiveAll})
        enableCommand(id, L);
    enableCommand(CmdUpFolder, G);
    for (int id : {CmdSendToEditBuffer, CmdEdit}) {
        enableCommand(id, C);
        show(id, !E);
    }
    enableCommand(CmdReceiveFromEditBuffer, R || (E && F));
    enableCommand(CmdTransmit, V1);
    enableCommand(CmdReceive, R);
    enableCommand(CmdSwap, S);
    enableCommand(CmdSendProgramChange, live && R);
    for (int id : {CmdTransmit, CmdReceive, CmdSwap, CmdSendProgramChange})
        show(id, !sounds);
    enableCommand(CmdNewSound, !loading);
    show(CmdNewSound, E && F);
    for (int id : {CmdInitialize, CmdRename}) {
        enableCommand(id, R);
        show(id, !E);
    }
    for (int id : {CmdDelete, CmdControllers, CmdProperties})
        enableCommand(id, V1);
    for (int id : {CmdDelete, CmdControllers, CmdProperties})
        show(id, !E);
    enableCommand(CmdCopy, V1);
    enableCommand(CmdPaste, P && !loading);
    for (int id : {CmdSortByName, CmdSortByComment, CmdRemoveDuplicatePatches}) {
        enableCommand(id, V2);
        show(id, !E);
    }
    enableCommand(CmdImport, !loading);
}
