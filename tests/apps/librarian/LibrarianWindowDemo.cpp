// Renders the librarian's main window to PNG files in the folder given, so that its layout can
// be checked by eye: a Sound Library holding a few factory sounds, a Live Set Library whose
// user bank holds named sounds, and the Sound menu popped up as the patch list's context menu
// (read from the whole screen, since the pop-up is a window of its own). It opens real GTK
// windows (run it on a display, e.g. under xvfb-run).

#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/VorelLib.h"
#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroup.h"
#include "midi/dumps/PatchDump.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "support/piano/KvPianoSound.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void Fill(PatchDump& dump, int number) {
    const auto bytes = kvtest::KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
    dump.fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
}

// A window showing a new document of the kind; the tree and list show what the document holds.
std::unique_ptr<VorelLib> ShowNew(int kind) {
    auto window = std::make_unique<VorelLib>();
    window->showView(kind);
    window->setClientSize(ui::Size{820, 520});
    return window;
}

std::unique_ptr<VorelLib> SoundLibraryWindow(Vorel& device) {
    auto window = ShowNew(VorelLib::SoundLibrary);
    auto* sounds = static_cast<PatchGroup*>(window->library());
    for (int number : {1, 2, 3, 4, 5, 6, 7}) {
        auto dump = device.createPatchDump(0);
        Fill(*dump, number);
        sounds->addPatchDump(std::move(dump));
    }
    window->onFileOpen();
    window->updateView(true);
    return window;
}

std::unique_ptr<VorelLib> LiveSetWindow() {
    auto window = ShowNew(VorelLib::LiveSetLibrary);
    auto* user =
        dynamic_cast<BankPatchGroup*>(window->library()->getBankPatchGroup(Vorel::USER_BANK));
    if (user != nullptr)
        for (int row = 0; row < 6 && row < user->itemCount(); ++row)
            Fill(*user->patchDumpAt(row), row + 8);
    window->onFileOpen();
    if (user != nullptr)
        window->selectLibrary(user, 0);
    window->updateView(true);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-librarian-window-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Librarian",
                    ui::CreateGtkPlatform({"org.kvtest.LibrarianWindowDemo", false}));
    auto owned = std::make_unique<AppDelegate>();
    AppDelegate* delegate = owned.get();
    app.setDelegate(std::move(owned));
    delegate->installDevice();
    auto* device = static_cast<Vorel*>(delegate->device());

    int failures = 0;
    failures += !kvtest::RenderWindow(SoundLibraryWindow(*device), folder + "/sound-library.png");
    failures += !kvtest::RenderWindow(LiveSetWindow(), folder + "/live-set-library.png");
    // The Sound menu as the patch list's context menu, over its window.
    const std::unique_ptr<VorelLib> menuWindow = SoundLibraryWindow(*device);
    failures += !kvtest::RenderPopupMenu(
        *menuWindow->soundMenu(), [&] { menuWindow->onCommand(87); }, folder + "/context-menu.png");
    return failures == 0 ? 0 : 1;
}
