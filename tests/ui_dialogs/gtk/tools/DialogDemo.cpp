// Renders the appearance dialog (for the main colour set and for a further one), the font
// picker, the list search dialog, the duplicate rows dialog and the remembering text fields,
// once per theme, to "<dialog>-<theme>.png" in the folder given, so that their layouts can be
// checked by eye. It opens real GTK windows (run it on a display, e.g. under xvfb-run) and
// reads each back from the display into an image.

#include "core/files/ResourceFiles.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/painting/Font.h"
#include "ui/services/SystemServices.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/appearance/AppearanceDlg.h"
#include "ui_dialogs/duplicates/DuplicateRowDlg.h"
#include "ui_dialogs/edits/FileChooser.h"
#include "ui_dialogs/edits/HistoryCombo.h"
#include "ui_dialogs/lists/NListCtrl.h"
#include "ui_dialogs/pickers/FontDlg.h"
#include "ui_dialogs/profiles/ProfileWidget.h"
#include "ui_dialogs/progress/ProgressSheet.h"
#include "ui_dialogs/search/ListSearchDlg.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/GtkPlatform.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A hidden window with a list of voices for the search dialog to search.
NListCtrl* MakeSource(ui::Window& window) {
    auto* list = new NListCtrl(window);
    list->addColumn("Name", 160, false);
    list->addColumn("Number", 60, false);
    const char* names[] = {"Grand Piano", "Electric Piano", "Strings",   "grand piano",
                           "Organ",       "Strings",        "Piano Pad", "GRAND PIANO"};
    for (int i = 0; i < 8; ++i) {
        const int row = list->appendItem(names[i]);
        list->setItemText(row, 1, std::to_string(i * 7 + 1));
    }
    list->updateContents(true, true);
    window.setWindowLayout(new ui::VLayout(&window));
    window.windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
    return list;
}

// A window with the text fields that remember: a history combo, a file chooser and a profile
// chooser, 22 units high each.
std::unique_ptr<ui::Window> MakeFieldsWindow() {
    auto window = std::make_unique<ui::Window>();
    window->setWindowTitle("Fields");
    auto* history = new HistoryCombo(*window);
    history->setupHistory("demo-history", 16, {"Grand Piano", "Strings"});
    history->setFirstItem();
    auto* layout = new ui::VLayout(window.get());
    layout->setMargins({16, 16, 16, 16});
    layout->setSpacing(12);
    layout->addFixed(new ui::WidgetItem(history), 22);
    layout->addFixed(new ui::WidgetItem(new FileChooser("/tmp/bank.syx", "Open Bank",
                                                        "Bank (*.syx)", "demo", *window)),
                     22);
    layout->addFixed(new ui::WidgetItem(new ProfileWidget("Profile", "demo", *window)), 44);
    window->setWindowLayout(layout);
    window->setClientSize({420, 170});
    return window;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-dialog-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    g_mkdir_with_parents(folder.c_str(), 0755);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Librarian", ui::CreateGtkPlatform({"org.kvtest.DialogDemo", false}));
    // A second colour set, so the main set's dialog offers "More..." and the other is drawn too.
    app.loadColors(2, {{"Panels", 5}});
    InstallProgressSheets();
    ui::Window sourceWindow;
    NListCtrl* source = MakeSource(sourceWindow);
    int failures = 0;
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string suffix = std::string("-") + names[theme] + ".png";
        failures += !kvtest::RenderWindow(std::make_unique<AppearanceDlg>(0),
                                          folder + "/appearance" + suffix);
        failures += !kvtest::RenderWindow(std::make_unique<AppearanceDlg>(1),
                                          folder + "/appearance-set" + suffix);
        failures += !kvtest::RenderWindow(
            std::make_unique<FontDlg>(ui::Font(DefaultFontFace(), 13, 400), "Font"),
            folder + "/font" + suffix);
        failures += !kvtest::RenderWindow(
            std::make_unique<ListSearchDlg>(nullptr, "Voices", source, nullptr, -1),
            folder + "/search" + suffix);
        failures += !kvtest::RenderWindow(MakeFieldsWindow(), folder + "/fields" + suffix);
        auto duplicates = std::make_unique<DuplicateRowDlg>(source, std::vector<int>{0});
        const DuplicateRowDlg* shown = duplicates.get();
        failures += !kvtest::RenderWindow(std::move(duplicates), folder + "/duplicates" + suffix,
                                          [shown, &sourceWindow] {
                                              // The closing progress sheet activates the first
                                              // window, the source's, which stays out of the
                                              // picture.
                                              sourceWindow.showWindow(false);
                                              return shown->list->ctrl->rows() > 0;
                                          });
    }
    return failures == 0 ? 0 : 1;
}
