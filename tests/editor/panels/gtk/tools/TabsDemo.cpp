// Renders the tabbed panel of the test definitions with rows 1 and 4 selected, and the floating
// dialog its fifth row's button opens beside it, once per theme, to "tabs-<theme>.png" in the
// folder given, so that their looks can be checked by eye. It opens real GTK windows (run it on a
// display, e.g. under xvfb-run) and reads the screen back.

#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "ui/app/Application.h"
#include "ui/themes/Theme.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KV_PANELS_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One picture of the theme; false when the panel did not load or nothing was written.
bool Render(int theme, const std::string& path) {
    ui::Window window;
    window.setWindowTitle(std::string("Tabs - ") + ui::ThemeName(ui::Theme(theme)));
    auto* tabs = new TabPanel(window);
    window.setWidget(tabs);
    if (!tabs->loadSection("Parts", Iter(), "") || tabs->rows().size() < 5) {
        std::fprintf(stderr, "kv-tabs-demo: the tabbed panel did not load\n");
        return false;
    }
    tabs->onLoad();
    window.setClientSize();
    window.setWindowPos({20, 20});
    window.showWindow(true);
    tabs->selectPanel(tabs->rows()[1]);
    tabs->selectPanel(tabs->rows()[4]);

    std::unique_ptr<PanelDlg> dialog;
    PanelDlg::ShowModeless(dialog, window.windowId(), "Part:Detail", 0);
    if (dialog != nullptr) {
        const ui::Rect frame = window.windowRect();
        dialog->setWindowPos({frame.x + frame.width + 20, frame.y});
    }
    const bool ok = kvtest::RenderScreen(path);
    if (dialog != nullptr)
        dialog->closeWindow();
    window.showWindow(false);
    return ok && dialog != nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-tabs-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Editor", ui::CreateGtkPlatform({"org.kvtest.TabsDemo", false}));
    MidiApp hub(std::make_unique<Vorel>());
    hub.device()->addXml(ReadFixture("tab_panel.xml"));
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    int failures = 0;
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string path = folder + "/tabs-" + names[theme] + ".png";
        if (!Render(theme, path)) {
            std::fprintf(stderr, "kv-tabs-demo: no picture %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
