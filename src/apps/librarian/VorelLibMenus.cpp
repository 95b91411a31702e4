/*
 * Registers the window's commands and arranges them into menus and a tool bar. Both refer to a
 * command by its id, so createCommands has to run first, and createToolbar comes last because it
 * reuses the New menu. The menus take whole ranges of ids: a command's number decides which menu
 * it lands in and where. Texts, shortcuts and icons stand in the table, apart from two commands
 * whose values are worked out at run time. What a command does is decided in onCommand, and
 * whether it is enabled in onIdle.
 */
#include "apps/librarian/VorelLib.h"

#include "apps/librarian/LibCommand.h"
#include "core/text/Format.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/commands/Shortcut.h"
#include "ui_dialogs/bars/ToolBar.h"

namespace {

// Every command of the window; ids missing here become separators in the menus.
const ui::Window::CommandRow kCommands[] = {
    {CmdNewLiveSetLibrary, "New &Live Set Library", "", "Pantheca.png"},
    {CmdNewSoundLibrary, "New &Sound Library", "", "PerfLibrary.png"},
    {CmdOpen, "&Open...", "Ctrl+O", "open.png"},
    {CmdSave, "&Save", "Ctrl+S", "save.png"},
    {CmdSaveAs, "Save &As...", "", ""},
    {CmdFactorySounds, "Factory Sounds", "", "PerfLibrary.png"},
    {CmdExportCubase, "Export for Cubase...", "", ""},
    {CmdExportCakewalk, "Export for Cakewalk...", "", ""},
    {CmdExportDigitalPerformer, "Export for Digital Performer...", "", ""},
    {CmdExportText, "Export as Text...", "", ""},
    {CmdExit, "E&xit", "Ctrl+Q", ""},
    {CmdUndo, "&Undo", "Ctrl+Z", "undo2.png"},
    {CmdRedo, "&Redo", "Ctrl+Y", "redo2.png"},
    {CmdSearch, "&Search...", "Ctrl+F", "search-nv.png"},
    {CmdRemoveDuplicates, "Remove &Duplicates...", "", ""},
    {CmdSelectAll, "Select &All", "Ctrl+A", ""},
    {CmdInvertSelection, "&Invert Selection", "", ""},
    {CmdTransmitAll, "&Transmit All...", "", "up.png"},
    {CmdReceiveAll, "Recei&ve All...", "", "down.png"},
    {CmdSendToEditBuffer, "Send to &Edit Buffer", "", ""},
    {CmdReceiveFromEditBuffer, "Receive &from Edit Buffer", "Ctrl+R", ""},
    {CmdEdit, "Edit", "Ctrl+E", ""},
    {CmdSendProgramChange, "Send Pro&gram Change", "F8", ""},
    {CmdTransmit, "&Transmit", "Ctrl+Right", "to.png"},
    {CmdReceive, "&Receive", "Ctrl+Left", "from.png"},
    {CmdNewSound, "&New Sound", "", ""},
    {CmdInitialize, "&Initialize", "Ctrl+I", ""},
    {CmdRename, "Rena&me", "F2", ""},
    {CmdDelete, "&Delete", "Delete", "delete.png"},
    {CmdCopy, "&Copy", "Ctrl+C", "copy.png"},
    {CmdPaste, "&Paste", "Ctrl+V", "paste.png"},
    {CmdSwap, "&Swap", "Ctrl+B", ""},
    {CmdSortByName, "Sort by Name", "", ""},
    {CmdSortByComment, "Sort by Comment", "", ""},
    {CmdRemoveDuplicatePatches, "Remove D&uplicates...", "", ""},
    {CmdImport, "&Import...", "", ""},
    {CmdControllers, "Controllers", "F9", ""},
    {CmdProperties, "Pr&operties", "Ctrl+P", "properties.png"},
    {CmdUpFolder, "&Up Folder", "", "undo-gn.png"},
    {CmdKeyboard, "&Keyboard", "", ""},
    {CmdAppearance, "&Appearance...", "", "colors.png"},
    {CmdMidiSetup, "&MIDI Setup...", "Ctrl+M", "midi2.png"},
    {CmdAutoconnect, "Auto&connect", "", ""},
    {CmdPreferences, "&Preferences...", "", "options.png"},
    {CmdManual, "&Manual", "F1", ""},
    {CmdProductPage, "&Product Page", "", ""},
};

// The model family the texts and file names are made with.
const char* const kFamily = "KV";

} // namespace

// Close and Editor are added outside the table because its rows hold fixed texts: Close asks the
// toolkit for its shortcut, and Editor builds its label "KV &Editor" and its icon name
// "VorelEdit_KV.png" from the family.
void VorelLib::createCommands() {
    addCommands(kCommands);
    addCommand(CmdClose, "&Close", ui::GetShortcut(ui::Shortcut::CloseWindow));
    addCommand(CmdEditor, qv::sprintf("%s &Editor", kFamily), {},
               qv::sprintf("VorelEdit_%s.png", kFamily));
    // Kept so that onIdle can set the check on each pass without a lookup. The command must be in
    // the table, as the pointer is used at once.
    m_keyboardCommand = command(CmdKeyboard);
    m_keyboardCommand->setCheckable(true);
}

// The number pairs are ids from LibCommand, so renumbering a command there can move it to another
// menu or out of them all. For example, the name exports 12 to 14 fall within 11 to 15 and appear
// under "Export for DAW", while 87, the context menu's own command, lies beyond the last range and
// is in no menu. Entries appear in the order of the calls, which is why submenus are created
// between two ranges.
void VorelLib::createMenu() {
    ui::Menu* file = addMenu("&File");
    m_newMenu = file->addMenu("New");
    m_newMenu->addCommands(*this, 1, 2);
    file->addCommands(*this, 3, 7);
    ui::Menu* presets = file->addMenu("Presets");
    presets->addCommands(*this, 7, 9);
    file->addCommands(*this, 10, 11);
    ui::Menu* daw = file->addMenu("Export for DAW");
    daw->addCommands(*this, 11, 15);
    file->addCommands(*this, 16, 17);
    addMruMenu(*this, *file, "Recent Files");
    file->addCommands(*this, 17, 20);
    // "E&xit" is the program's one quit entry, with the application menu's shortcut.
    if (ui::ApplicationMenu* appMenu = applicationMenu())
        appMenu->replace(ui::AppMenuRole::Quit, *command(CmdExit));

    ui::Menu* edit = addMenu("&Edit");
    edit->addCommands(*this, 21, 33);
    edit->addSeparator();
    // This menu has two uses: it is a submenu of Edit, and showContextMenu runs the same object
    // over the patch list. A change to its entries therefore shows in both places.
    m_soundMenu = edit->addMenu("Sound");
    m_soundMenu->addCommands(*this, 33, 53);
    // Added between the two ranges so that sorting sits in the middle of the Sound menu; its own
    // ids, 53 to 56, are left out of both.
    ui::Menu* sort = m_soundMenu->addMenu("Sort Selection");
    sort->addCommands(*this, 53, 56);
    m_soundMenu->addCommands(*this, 57, 62);

    addMenu("&View")->addCommands(*this, 62, 66);
    addMenu("E&ditors")->addCommands(*this, 66, 69);
    addMenu("&Setup")->addCommands(*this, 69, 76);
    addWindowMenu();
    ui::Menu* help = addMenu("&Help");
    // Help takes two separate ranges, so a command numbered 81 to 83 would not appear here.
    help->addCommands(*this, 76, 80);
    help->addCommands(*this, 84, 86);
}

void VorelLib::createToolbar() {
    m_toolBar = new ToolBar(*this, ToolBar::Large);
    // The button opens the File menu's own New submenu, so both offer the same entries.
    m_toolBar->addDropDown("New", "new.png", m_newMenu);
    // Marks a gap in the list below, so 0 must stay unused as a command id: a command with that
    // number would be drawn as a separator.
    constexpr int separator = 0;
    const int items[] = {CmdOpen,   CmdSave,     separator, CmdUndo,        CmdRedo,
                         separator, CmdCopy,     CmdPaste,  separator,      CmdSearch,
                         separator, CmdUpFolder, separator, CmdTransmitAll, CmdReceiveAll,
                         separator, CmdEditor,   separator, CmdMidiSetup,   CmdPreferences};
    for (const int id : items) {
        if (id == separator)
            m_toolBar->addSeparator();
        else
            m_toolBar->addCommand(*this, id);
    }
}
