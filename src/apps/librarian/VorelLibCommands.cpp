#include "apps/librarian/VorelLib.h"

#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/CommandShortcutChanger.h"
#include "apps/librarian/LibCommand.h"
#include "apps/librarian/PreferencesDlg.h"
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "core/text/StringUtils.h"
#include "library/tree/Library.h"
#include "library/views/BankChoice.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/VoicesListView.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/dumps/PatchDump.h"
#include "midi/exports/PatchNameExport.h"
#include "midi/hub/MidiApp.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/commands/Menu.h"
#include "ui/input/WaitCursor.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <map>
#include <memory>

namespace {

Application* App() {
    return Application::instance();
}

// Commands 1 and 2: another main window showing a new document of the kind.
void NewWindow(int kind) {
    ApplicationDelegate* delegate = App() != nullptr ? App()->delegate() : nullptr;
    auto* window = dynamic_cast<DocumentWindow*>(delegate ? delegate->createWindow() : nullptr);
    if (window != nullptr)
        window->showView(kind);
}

// The commands that keep the document across a dialog of their own or a receive: Search,
// Remove Duplicates (both forms), Import, Controllers, Properties and the receives.
bool KeepsDocumentAcross(int id) {
    switch (id) {
    case CmdSearch:
    case CmdRemoveDuplicates:
    case CmdReceiveAll:
    case CmdReceiveFromEditBuffer:
    case CmdReceive:
    case CmdRemoveDuplicatePatches:
    case CmdImport:
    case CmdControllers:
    case CmdProperties:
        return true;
    default:
        return false;
    }
}

} // namespace

void VorelLib::onCommand(int id) {
    // A load under way waits for the dialogs over the window and then replaces the document,
    // with whatever such a command did to it meanwhile: they do nothing until it has landed.
    if (isLoading() && KeepsDocumentAcross(id))
        return;
    switch (id) {
    case CmdNewLiveSetLibrary:
        return NewWindow(LiveSetLibrary);
    case CmdNewSoundLibrary:
        return NewWindow(SoundLibrary);
    case CmdOpen:
        return open();
    case CmdSave:
        save();
        return;
    case CmdSaveAs:
        saveAs();
        return;
    case CmdClose:
        return closeWindow();
    case CmdFactorySounds:
        // The factory library opens as an untitled copy: a save asks for a name instead of
        // overwriting the library shipped with the program.
        return openCopy(GetAssetPath("PRESET.slibkv"));
    case CmdExportCubase:
    case CmdExportCakewalk:
    case CmdExportDigitalPerformer:
        return exportNames(id);
    case CmdExportText:
        return exportText();
    case CmdSendSysex:
        return sendSysex();
    case CmdExit:
        // A quit request: a run or a dialog under way in any window ends first, and the windows
        // then ask about what is unsaved, this one's handler having returned.
        if (App() != nullptr)
            App()->quit();
        return;
    case CmdUndo:
        return undo();
    case CmdRedo:
        return redo();
    case CmdSearch:
        return search();
    case CmdRemoveDuplicates:
        return removeDuplicates();
    case CmdSelectAll:
        return m_list->selectAll();
    case CmdInvertSelection:
        return m_list->invertSelection();
    case CmdTransmitAll:
        return TransmitAllCommand(*this);
    case CmdReceiveAll:
        return ReceiveAllCommand(*this);
    case CmdPatchInfo:
        return m_list->patchInfo();
    case CmdSendToEditBuffer:
        return m_list->sendToEditBuffer();
    case CmdReceiveFromEditBuffer:
        return m_list->receiveFromEditBuffer();
    case CmdEdit:
        return editCurrentPatch();
    case CmdSendProgramChange:
        m_list->sendProgramChange(m_list->curSel());
        return;
    case CmdTransmit:
        return m_list->transmitSelectedPatches();
    case CmdReceive:
        return m_list->receiveSelectedPatches();
    case CmdNewSound:
        return m_list->newPatch();
    case CmdInitialize:
        return m_list->initSelectedPatches();
    case CmdRename:
        return m_list->editName();
    case CmdDelete:
        return m_list->deleteSelectedPatches();
    case CmdCopy:
        return copyPatches();
    case CmdPaste:
        return pastePatches();
    case CmdSwap:
        return swapPatches();
    case CmdSortByName:
        return m_list->sortSelected(0);
    case CmdSortByComment:
        // The comment column of the shown library: a Sound Library's groups have it at 1.
        if (const Library* shown = selectedLibrary())
            m_list->sortSelected(shown->getCommentColumn());
        return;
    case CmdRemoveDuplicatePatches:
        return m_list->removeDuplicatePatches();
    case CmdImport:
        return m_list->importFiles("Import Sounds",
                                   BuildFilter("Sound Files", qv::s_to_strings("kvsound;syx", ';')),
                                   "KV");
    case CmdControllers: {
        const std::weak_ptr<char> alive = lifeToken();
        // The panel ran a loop of its own: the window may have closed meanwhile.
        if (m_list->editPatchDumps("Sound:Controllers") && !alive.expired()) {
            setDocumentModified(true);
            undoCheck();
        }
        return;
    }
    case CmdProperties:
        return m_list->selectedPatchesProperties();
    case CmdUpFolder:
        return m_tree->selectParent();
    case CmdKeyboard:
        if (auto* delegate = dynamic_cast<AppDelegate*>(App() ? App()->delegate() : nullptr))
            delegate->showKeyboard();
        return;
    case CmdEditor:
        return startEditor(device(), {}, false, m_editorFolder);
    case CmdAppearance:
        if (App() != nullptr)
            App()->setupAppearance();
        return;
    case CmdMidiSetup:
        if (MidiApp* hub = theMidiApp())
            hub->midiSetup();
        return;
    case CmdAutoconnect:
        if (MidiApp* hub = theMidiApp())
            hub->autoConnect();
        return;
    case CmdPreferences:
        return showPreferences();
    case CmdAbout:
        if (App() != nullptr)
            App()->about();
        return;
    case CmdManual:
        return ui::PromptOpenResource("VorelLib.pdf");
    case CmdProductPage:
        if (App() != nullptr)
            ui::PromptShellOpen(App()->url());
        return;
    case CmdContextMenu:
        return showContextMenu();
    default:
        return;
    }
}

void VorelLib::editCurrentPatch() {
    WaitCursor busy;
    const int row = m_list->curSel();
    const PatchDump* dump = m_list->patchDumpAt(row);
    if (dump == nullptr)
        return;
    // An empty path (the file could not be written) still starts the editor, without a file.
    const std::string path = m_handOff.writePatchEdit(m_list->patchAt(row), *dump);
    startEditor(device(), path, false, m_editorFolder);
}

void VorelLib::exportNames(int id) {
    // The names as the whole document's library has them now, taken before the export's prompt:
    // it runs a loop of its own, in which the window may go or come to show another document.
    // The set is held by name: a loop over the banks of a temporary set would outlive the set.
    const BankSet set(device(), "VOICES");
    std::map<const DeviceBank*, qv::vector<std::string>> taken;
    if (const Library* root = library())
        for (const DeviceBank* bank : set.banks())
            taken[bank] = root->getBankNames(*bank);
    const PatchNamesFunction names = [taken](const DeviceBank* bank) {
        const auto found = taken.find(bank);
        return found != taken.end() ? found->second : qv::vector<std::string>();
    };
    if (id == CmdExportCubase)
        exportCubase(device(), names, {});
    else if (id == CmdExportCakewalk)
        exportSonar(device(), names, {});
    else
        exportDP(device(), names, {});
}

void VorelLib::showPreferences() {
    const std::weak_ptr<char> alive = lifeToken();
    const int result = PreferencesDlg(this).doModal();
    if (result == 1 && !alive.expired())
        invalidateWindow();
}

void VorelLib::showContextMenu() {
    // A close chosen in the menu waits until this handler has returned.
    ui::WindowHandlerScope scope(*this);
    onIdle();
    auto changer = std::make_unique<CommandShortcutChanger>(command(CmdSendToEditBuffer), "Enter");
    m_soundMenu->setDefaultCommand(command(CmdSendToEditBuffer));
    m_soundMenu->execCommand(std::nullopt);
    if (!scope.alive()) {
        // The command went with the window: there is no shortcut left to restore.
        (void)changer.release();
        return;
    }
    m_soundMenu->setDefaultCommand(nullptr);
}
