/*
 * Registers the editor's commands, builds the menus from them, runs the chosen command and keeps
 * the System Settings dialog and its check mark in step. createCommands has to run before
 * createMenu, which picks commands by id range and dereferences command 11. The ids tie the pieces
 * together: a paste id is its copy id plus 2000, and onCommand turns section ids back into an
 * index by subtraction. Work on the sound itself goes to the window's copy, file and MIDI methods.
 */
#include "apps/editor/VorelEdit.h"

#include "device_kv/Vorel.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"
#include "ui/app/Application.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/dialogs/ToggleModeless.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <memory>

namespace {

// Indexed by section number, which is also the offset from copy id 17 and paste id 2017; another
// order here would label a command with the wrong section.
const char* const kSectionNames[] = {"Piano", "E.Piano", "Sub"};
// Listed one by one because 16 is no copy command.
constexpr int kCopyCommands[] = {14, 15, 17, 18, 19};

} // namespace

void VorelEdit::createCommands() {
    const ui::Window::CommandRow head[] = {
        {1, "&Initialize", "Ctrl+I", "new.png"},
        {2, "&Open...", "Ctrl+O", "open.png"},
        {3, "&Save As...", "Ctrl+S", "save.png"},
        {5, "&Receive", "F5", "receive.png"},
        {6, "Store", "F6", "store.png"},
        {7, "Store &to...", "Ctrl+F6", "store.png"},
        {11, "E&xit", "", ""},
    };
    addCommands(head);
    // Copy below 20, its paste partner 2000 above.
    for (const auto& [id, text] : {std::pair{14, "Common"}, std::pair{15, "Zones"}}) {
        addCommand(id, text);
        addCommand(id + 2000, text);
    }
    // Section 2, for example, gets 19 for its copy and 2019 for its paste, both with the text
    // "Sub"; the submenu they stand in tells them apart.
    for (int s = 0; s < 3; ++s) {
        addCommand(17 + s, kSectionNames[s]);
        addCommand(2017 + s, kSectionNames[s]);
    }
    const ui::Window::CommandRow tail[] = {
        {20, "Copy Sysex &Message to Clipboard", "", ""},
        {21, "&System Settings...", "", ""},
        {23, "&Keyboard", "", ""},
        {28, "&Sound Names...", "", ""},
        {26, "&MIDI Setup...", "Ctrl+M", "midi.png"},
        {27, "Auto&connect", "", ""},
        {24, "&Appearance...", "", "colors.png"},
        {33, "&Manual", "F1", ""},
        {39, "&Product Page", "", ""},
    };
    addCommands(tail);
    command(21)->setCheckable(true);
    m_keyboard_command = command(23);
    m_keyboard_command->setCheckable(true);
    // Nothing has been copied yet, so the pastes start disabled; copyPart enables a paste once its
    // part has been taken.
    for (int id : kCopyCommands) {
        enableCommand(id, true);
        enableCommand(id + 2000, false);
    }
}

void VorelEdit::createMenu() {
    ui::Menu* sound = addMenu("&Sound");
    sound->addCommands(*this, 0, 9);
    addMruMenu(*this, *sound, "Recent Files");
    sound->addCommands(*this, 10, 12);
    // "E&xit" is the program's one quit entry.
    if (ui::ApplicationMenu* appMenu = applicationMenu())
        appMenu->replace(ui::AppMenuRole::Quit, *command(11));

    ui::Menu* edit = addMenu("&Edit");
    edit->addSeparator();
    edit->addMenu("&Copy")->addCommands(*this, 14, 19);
    edit->addMenu("&Paste")->addCommands(*this, 2014, 2019);
    edit->addSeparator();
    edit->addCommand(*this, 20);

    addMenu("&View")->addCommands(*this, 21, 23);
    ui::Menu* setup = addMenu("Se&tup");
    setup->addCommands(*this, 24, 27);
    setup->addSeparator();
    // 28 lies outside the range 24 to 27 added above, so Sound Names appears in this submenu and
    // not beside MIDI Setup.
    setup->addMenu("&Synchronize")->addCommand(*this, 28);
    addMenu("&Help")->addCommands(*this, 30, 40);
}

void VorelEdit::onCommand(int id) {
    MidiDevice* dev = MidiApp::device();
    Application* app = Application::instance();
    switch (id) {
    // The methods behind ids 1 to 3 do not check the connection themselves, so it is checked here;
    // storing, receiving and copying check it in their own methods.
    case 1:
        if (dev != nullptr && dev->verifyConnection())
            soundInit();
        break;
    case 2:
        if (dev != nullptr && dev->verifyConnection())
            soundOpen();
        break;
    case 3:
        if (dev != nullptr && dev->verifyConnection())
            soundSave();
        break;
    case 5:
        soundReceive();
        break;
    case 6:
        soundStore();
        break;
    case 7:
        soundStoreTo();
        break;
    case 11:
        // The program's quit entry: a quit request, which lets the dialogs and commands under
        // way end first.
        if (app != nullptr)
            app->quit();
        break;
    case 14:
        copyCommon();
        break;
    case 15:
        copyZones();
        break;
    // 18 - 17 gives section 1, the E.Piano. The three ids must stay consecutive and in section
    // order, here and for the pastes from 2017.
    case 17:
    case 18:
    case 19:
        copySection(id - 17);
        break;
    case 2014:
        pasteCommon();
        break;
    case 2015:
        pasteZones();
        break;
    case 2017:
    case 2018:
    case 2019:
        pasteSection(id - 2017);
        break;
    case 20:
        copySysexToClipboard();
        break;
    case 21:
        toggleSystemSettings();
        break;
    case 23:
        showKeyboard();
        break;
    case 24:
        if (app != nullptr)
            app->setupAppearance();
        break;
    case 26:
        midiSetup();
        break;
    case 27:
        autoConnect();
        break;
    case 28:
        readSoundNames();
        break;
    case 32:
        if (app != nullptr)
            app->about();
        break;
    case 33:
        ui::PromptOpenResource("VorelEdit.pdf");
        break;
    case 39:
        if (app != nullptr)
            ui::PromptShellOpen(app->url());
        break;
    default:
        break;
    }
}

// Decides by visibility and not by the pointer alone: a dialog that exists but is hidden goes to
// ToggleModeless, as a missing one does.
void VorelEdit::toggleSystemSettings() {
    if (m_systemDlg && m_systemDlg->isWindowVisible()) {
        // Closed as its close button closes it: the close stores the settings on the piano.
        m_systemDlg->endDialog(ui::ModalCancel);
        // Only after endDialog: onPanelClose stores the settings and reads the panel's section
        // name to do so, which needs the panel to exist still.
        m_systemDlg.reset();
    } else {
        LaunchInfo launch;
        launch.section = "System:Settings";
        ui::ToggleModeless(m_systemDlg, windowId(), launch, PanelDlg::kNoAddress, false);
    }
    // Sets the check mark at once instead of at the next idle call.
    updateCheckedStates();
}

bool VorelEdit::onCloseWindow() {
    // Before the device goes, whatever closes the window (the user, Exit, a signal, the
    // session's end): the System Settings dialog ends as its close button ends it, so that the
    // settings changed there are stored on the piano. A dialog that has ended already (the user
    // closed it, which stored them) gives no second end.
    if (m_systemDlg)
        m_systemDlg->endDialog(ui::ModalCancel);
    return MidiEditorWindow::onCloseWindow();
}

// Derives the mark from the dialog's present state, so a dialog closed by its own button, which
// runs no command here, loses its mark at the next idle call.
void VorelEdit::updateCheckedStates() {
    command(21)->setChecked(m_systemDlg != nullptr && m_systemDlg->isWindowVisible());
}

void VorelEdit::onIdle() {
    MidiEditorWindow::onIdle();
    updateCheckedStates();
}
