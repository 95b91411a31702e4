// Renders the keyboard dialog with its recorder strip to a PNG file for looking at: a chord held,
// recording armed. It opens a real GTK window (run it on a display, e.g. under xvfb-run) and
// reads it back from the display.

#include "core/files/ResourceFiles.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "ui/app/Application.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <memory>
#include <utility>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-keyboard-demo <picture.png>\n");
        return 2;
    }
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Editor", ui::CreateGtkPlatform({"org.kvtest.KeyboardDemo", false}));
    auto dialog = std::make_unique<KeyboardDlg>(nullptr, nullptr, true);
    for (int key : {48, 60, 64, 67, 70})
        dialog->updateNotes(MidiMessage(0x90, uint8_t(key), 100));
    dialog->record();
    dialog->onIdle();
    return kvtest::RenderWindow(std::move(dialog), argv[1]) ? 0 : 1;
}
