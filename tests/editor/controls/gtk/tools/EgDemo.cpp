// Renders two envelope controls to a PNG file for looking at: the piano's Sub envelope with
// its values known, and a stepped envelope whose levels lie around zero. It opens a real GTK
// window (run it on a display, e.g. under xvfb-run) and reads it back from the display.

#include "core/files/ResourceFiles.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

MidiEgCtrl* Envelope(ui::Window& window, const std::string& nodes, bool step) {
    EgInfo info;
    info.title = "Envelope";
    info.nodes = nodes;
    info.step = step;
    return new MidiEgCtrl(window, nullptr, info);
}

std::unique_ptr<ui::Window> MakeWindow() {
    auto window = std::make_unique<ui::Window>();
    window->setWindowTitle("Envelopes");
    MidiEgCtrl* sub = Envelope(
        *window,
        ";;adjust=0 default=0;adjust=0 default=0|attack;A;address=501218;adjust=0 default=127|"
        "decay;D;address=501216;address=501217|hold;S;adjust=0 default=64;watch=-1|"
        "release;R;address=501219;adjust=0 default=0",
        false);
    sub->onSynthParamChanged(0x501218, 20);
    sub->onSynthParamChanged(0x501216, 64);
    sub->onSynthParamChanged(0x501217, 90);
    sub->onSynthParamChanged(0x501219, 40);
    MidiEgCtrl* around = Envelope(*window,
                                  "a;L1;address=100 max=20;address=101 offset=-64|"
                                  "b;L2;address=102;address=103|c;L3;address=104;address=105",
                                  true);
    const int values[] = {5, 100, 12, 30, 20, 64};
    for (int i = 0; i < 6; ++i)
        around->onSynthParamChanged(0x100 + i, values[i]);
    auto* layout = new ui::VLayout(window.get());
    layout->setMargins({12, 12, 12, 12});
    layout->setSpacing(12);
    layout->addFixed(new ui::WidgetItem(sub), 200);
    layout->addFixed(new ui::WidgetItem(around), 200);
    window->setWindowLayout(layout);
    window->setClientSize({360, 436});
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-eg-demo <picture.png>\n");
        return 2;
    }
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Editor", ui::CreateGtkPlatform({"org.kvtest.EgDemo", false}));
    return kvtest::RenderWindow(MakeWindow(), argv[1]) ? 0 : 1;
}
