#include "apps/librarian/VorelLib.h"

#include "core/text/Format.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/commands/Shortcut.h"
#include "ui_dialogs/bars/ToolBar.h"

namespace {

// Every command of the window; ids missing here become separators in the menus.
const ui::Window::CommandRow kCommands[] = {
    {1, "New &Live Set Library", "", "Pantheca.png"},
    {2, "New &Sound Library", "", "PerfLibrary.png"},
    {3, "&Open...", "Ctrl+O", "open.png"},
    {4, "&Save", "Ctrl+S", "save.png"},
    {5, "Save &As...", "", ""},
    {8, "Factory Sounds", "", "PerfLibrary.png"},
    {12, "Export for Cubase...", "", ""},
    {13, "Export for Cakewalk...", "", ""},
    {14, "Export for Digital Performer...", "", ""},
    {16, "Export as Text...", "", ""},
    {20, "E&xit", "Ctrl+Q", ""},
    {22, "&Undo", "Ctrl+Z", "undo2.png"},
    {23, "&Redo", "Ctrl+Y", "redo2.png"},
    {25, "&Search...", "Ctrl+F", "search-nv.png"},
    {26, "Remove &Duplicates...", "", ""},
    {28, "Select &All", "Ctrl+A", ""},
    {29, "&Invert Selection", "", ""},
    {31, "&Transmit All...", "", "up.png"},
    {32, "Recei&ve All...", "", "down.png"},
    {35, "Send to &Edit Buffer", "", ""},
    {36, "Receive &from Edit Buffer", "Ctrl+R", ""},
    {38, "Edit", "Ctrl+E", ""},
    {39, "Send Pro&gram Change", "F8", ""},
    {41, "&Transmit", "Ctrl+Right", "to.png"},
    {42, "&Receive", "Ctrl+Left", "from.png"},
    {44, "&New Sound", "", ""},
    {45, "&Initialize", "Ctrl+I", ""},
    {46, "Rena&me", "F2", ""},
    {47, "&Delete", "Delete", "delete.png"},
    {49, "&Copy", "Ctrl+C", "copy.png"},
    {50, "&Paste", "Ctrl+V", "paste.png"},
    {51, "&Swap", "Ctrl+B", ""},
    {54, "Sort by Name", "", ""},
    {55, "Sort by Comment", "", ""},
    {57, "Remove D&uplicates...", "", ""},
    {58, "&Import...", "", ""},
    {60, "Controllers", "F9", ""},
    {61, "Pr&operties", "Ctrl+P", "properties.png"},
    {63, "&Up Folder", "", "undo-gn.png"},
    {65, "&Keyboard", "", ""},
    {70, "&Appearance...", "", "colors.png"},
    {72, "&MIDI Setup...", "Ctrl+M", "midi2.png"},
    {73, "Auto&connect", "", ""},
    {75, "&Preferences...", "", "options.png"},
    {79, "&Manual", "F1", ""},
    {85, "&Product Page", "", ""},
};

// The model family the texts and file names are made with.
const char* const kFamily = "KV";

} // namespace

void VorelLib::createCommands() {
    addCommands(kCommands);
    addCommand(6, "&Close", ui::GetShortcut(ui::Shortcut::CloseWindow));
    addCommand(67, qv::sprintf("%s &Editor", kFamily), {},
               qv::sprintf("VorelEdit_%s.png", kFamily));
    m_keyboardCommand = command(65);
    m_keyboardCommand->setCheckable(true);
}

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
        appMenu->replace(ui::AppMenuRole::Quit, *command(20));

    ui::Menu* edit = addMenu("&Edit");
    edit->addCommands(*this, 21, 33);
    edit->addSeparator();
    m_soundMenu = edit->addMenu("Sound");
    m_soundMenu->addCommands(*this, 33, 53);
    ui::Menu* sort = m_soundMenu->addMenu("Sort Selection");
    sort->addCommands(*this, 53, 56);
    m_soundMenu->addCommands(*this, 57, 62);

    addMenu("&View")->addCommands(*this, 62, 66);
    addMenu("E&ditors")->addCommands(*this, 66, 69);
    addMenu("&Setup")->addCommands(*this, 69, 76);
    addWindowMenu();
    ui::Menu* help = addMenu("&Help");
    help->addCommands(*this, 76, 80);
    help->addCommands(*this, 84, 86);
}

void VorelLib::createToolbar() {
    m_toolBar = new ToolBar(*this, ToolBar::Large);
    m_toolBar->addDropDown("New", "new.png", m_newMenu);
    // 0 marks a separator.
    for (const int id : {3, 4, 0, 22, 23, 0, 49, 50, 0, 25, 0, 63, 0, 31, 32, 0, 67, 0, 72, 75}) {
        if (id == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addCommand(*this, id);
    }
}
