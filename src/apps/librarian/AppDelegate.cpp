#include "apps/librarian/AppDelegate.h"

#include "apps/librarian/VorelLib.h"
#include "device_kv/Vorel.h"
#include "library/dialogs/MidiSetupDlg.h"
#include "library/dialogs/ParamSearchHooks.h"
#include "library/kv/KvLibraries.h"
#include "ui/windows/SplashScreen.h"
#include "ui_dialogs/about/AboutDlg.h"
#include "ui_dialogs/appearance/AppearanceDlg.h"
#include "ui_dialogs/items/ItemHooks.h"
#include "ui_dialogs/messages/MessageHooks.h"
#include "ui_dialogs/progress/ProgressSheet.h"
#include "ui_dialogs/prompts/PromptHooks.h"

#include <memory>

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

// The device's transfers and warnings, and the documents' errors and load warnings (a library
// of another model), reach the user through the program's own sheets, message boxes, file
// prompts and item pickers (the bank choice of Receive All); the controls browse with the
// search dialog; About opens the program's About box; "&MIDI Setup..." opens the set-up dialog.
bool AppDelegate::appInit() {
    ui::ShowSplashScreen("KV"); // until the main window is up
    InstallProgressSheets();
    InstallMessageBoxes();
    InstallFilePrompts();
    InstallItemPrompts();
    InstallAboutBox();
    InstallAppearanceDialog();
    InstallMidiSetupDialog();
    InstallParamSearch();
    ApplicationDelegate::appInit();
    installDevice();
    device()->fromRegistry();
    device()->deviceConnect();
    return true;
}

ui::Window* AppDelegate::createWindow() {
    return new VorelLib();
}

void AppDelegate::appShutdown() {
    if (MidiDevice* piano = device()) {
        piano->deviceDisconnect();
        piano->toRegistry();
    }
}

void AppDelegate::installDevice() {
    auto piano = std::make_unique<Vorel>();
    piano->setLibraryFactory(std::make_shared<Vorel_Libraries>());
    setDevice(std::move(piano));
}
