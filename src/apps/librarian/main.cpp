#include "core/app/Startup.h"
#include "library/dialogs/MidiSetupDlg.h"
#include "library/dialogs/ParamSearchHooks.h"
#include "ui/app/RunApplication.h"
#include "ui/windows/SplashScreen.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/about/AboutDlg.h"
#include "ui_dialogs/appearance/AppearanceDlg.h"
#include "ui_dialogs/items/ItemHooks.h"
#include "ui_dialogs/messages/MessageHooks.h"
#include "ui_dialogs/progress/ProgressSheet.h"
#include "ui_dialogs/prompts/PromptHooks.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <exception>

namespace {

// Opens the program's main window; the program ends when it is closed.
class AppDelegate : public ApplicationDelegate {
public:
    // The device's transfers and warnings, and the documents' errors and load warnings (a
    // library of another model), reach the user through the program's own sheets, message
    // boxes, file prompts and item pickers (the bank choice of Receive All); the controls
    // browse with the search dialog; the application menu's About opens the program's About
    // box; "&MIDI Setup..." opens the set-up dialog.
    bool appInit() override {
        ui::ShowSplashScreen("KV"); // until the main window is up
        InstallProgressSheets();
        InstallMessageBoxes();
        InstallFilePrompts();
        InstallItemPrompts();
        InstallAboutBox();
        InstallAppearanceDialog();
        InstallMidiSetupDialog();
        InstallParamSearch();
        return ApplicationDelegate::appInit();
    }
    ui::Window* createWindow() override {
        auto* window = new ui::Window();
        window->setWindowTitle(Application::instance()->title());
        window->setClientSize({900, 600});
        return window;
    }
};

void vmain() {
    RunApplication<AppDelegate>(std::string(kLibrarianProgram.name),
                                ui::CreateGtkPlatform({"com.edrintalvo.KVLibrarian", true}));
}

} // namespace

int main(int argc, char** argv) {
    try {
        return RunProgram(argc, argv, kLibrarianProgram, &vmain);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", std::string(kLibrarianProgram.name).c_str(), e.what());
        return 1;
    }
}
