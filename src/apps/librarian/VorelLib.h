#pragma once

#include "apps/librarian/launch/EditorHandOff.h"
#include "apps/librarian/launch/EditorLaunch.h"
#include "library/edit/PatchClipboard.h"
#include "library/views/LibraryView.h"
#include "ui_dialogs/trees/TreeNode.h"

#include <string>
#include <vector>

class Library;

namespace ui {
class Command;
class Menu;
} // namespace ui

// KV Librarian's main window: one library document (a Live Set Library or a Sound Library)
// with its folder tree at the left and the patches of the selected folder or group in a list
// at the right, the tool bar above and the status bar below, whose second pane follows the
// device's connection. Every window works on the delegate's one KV device and shares one patch
// clipboard with the others. Main thread only.
class VorelLib : public LibraryView {
public:
    // The document kinds, as the device's library kinds.
    enum Kind : int { LiveSetLibrary = 0, SoundLibrary = 1 };

    // Binds to the device of the program's MIDI hub (none: a window without a device).
    VorelLib();
    ~VorelLib() override;

    void onInitWindow() override;
    void onCommand(int id) override;
    // Which commands are enabled, visible and checked, from the document kind, the shown
    // library, the list's selection, the undo history and the shared clipboard.
    void onIdle() override;
    // A new document by the delegate's start option: 1 a new Live Set Library, 2 a new Sound
    // Library, anything else the most recent file when a kind opens it, else a new Live Set
    // Library.
    bool onStartup() override;

    // The view refresh: the dependencies again, then the list (rebuilt, or its cells reloaded).
    void updateView(bool rebuild) override;
    void onFileNew() override;
    void onFileOpen() override;
    void onFileClose() override;

    // LibraryView and LibraryHost: the patch list's library, rows and selection.
    Library* selectedLibrary() const override;
    void selectLibrary(Library* library, int row) override;
    int currentRow() const override;
    std::vector<int> selectedRows() const override;
    void setCurSel(int row) override;

    // The folder tree's selection changed: the list shows the selected node's library.
    void onFolderChanged();
    void setConnectionStatus(const std::string& text);
    // The patch list sent a patch to the piano's edit buffer: a running editor re-reads it.
    void onSendToEditBuffer();
    // Command 38: the editor started on a file holding the current row's patch.
    void editCurrentPatch();
    // The folder the editor is started from (the tests' stand-in).
    void setEditorFolder(const std::string& folder) { m_editorFolder = folder; }
    // Counts the selected patches with data now and shows the count on a later pass of the
    // event queue.
    void onVoiceSelectionChanged();
    // "%d patches selected" for two or more, else "Ready".
    void onPatchesSelected(int count);

    // The commands 49, 50 and 51 on the shared clipboard.
    void copyPatches();
    void pastePatches();
    void swapPatches();

    // The widgets, for the program's tests and pictures.
    BanksTreeCtrl* tree() const { return m_tree; }
    VoicesListView* list() const { return m_list; }
    StatusBar* statusBar() const { return m_statusBar; }
    ToolBar* toolBar() const { return m_toolBar; }
    ui::Menu* newMenu() const { return m_newMenu; }
    ui::Menu* soundMenu() const { return m_soundMenu; }

    // The one patch clipboard of the process, shared by every librarian window.
    static PatchClipboard m_clipboard;

private:
    void createCommands();
    void createMenu();
    void createToolbar();
    void connectList();
    // Commands 31 and 32: the banks the user picks, then the transfer.
    void transmitAll();
    void receiveAll();
    // Commands 12, 13 and 14 with the library's names of each bank.
    void exportNames(int id);
    void showPreferences();
    // Command 87: the Sound menu as the patch list's context menu.
    void showContextMenu();

    ui::Menu* m_newMenu = nullptr;
    ui::Menu* m_soundMenu = nullptr;
    ui::Command* m_keyboardCommand = nullptr;
    // The one file this window hands to the editor; deleted with the window.
    EditorHandOff m_handOff;
    std::string m_editorFolder = EditorProgramFolder();
};

// The first item from the given one on, depth first (an item before its children), whose data
// holds the library as its pointer; an item without a pointer matches only a null library.
// Null when none matches.
TreeNode<NodeData>* getLibraryItem(TreeNode<NodeData>* item, Library* library);
