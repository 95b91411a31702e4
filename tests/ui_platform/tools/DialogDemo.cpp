// Renders the appearance dialog (for the main colour set and for a further one), the font
// picker, the list search dialog, the duplicate rows dialog, the remembering text fields, and
// the library's patch browser and duplicate patches dialog over a KV library, once per theme, to
// "<dialog>-<theme>.png" in the folder given, so that their layouts can be checked by eye. It opens
// real GTK windows (run it on a display, e.g. under xvfb-run) and reads each back from the display
// into an image.

#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroupList.h"
#include "midi/dumps/PatchDump.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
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

// Lets the window map and draw: a few frames' worth of the display's round trips.
void Settle() {
    for (int frame = 0; frame < 10; ++frame) {
        gdk_display_sync(gdk_display_get_default());
        for (int i = 0; i < 200 && gtk_events_pending(); ++i)
            gtk_main_iteration_do(FALSE);
        g_usleep(20000);
    }
}

// Reads the window back from the display: the native lists draw into their own surfaces, which
// painting the widget tree into an image does not always reach.
bool WritePng(ui::Window& w, const std::string& path) {
    GtkWidget* window = GTK_WIDGET(ui::ToGtkWindow(w.windowId()));
    GdkWindow* surface = gtk_widget_get_window(window);
    GdkPixbuf* image =
        surface == nullptr
            ? nullptr
            : gdk_pixbuf_get_from_window(surface, 0, 0, gtk_widget_get_allocated_width(window),
                                         gtk_widget_get_allocated_height(window));
    const bool ok =
        image != nullptr && gdk_pixbuf_save(image, path.c_str(), "png", nullptr, nullptr);
    if (image != nullptr)
        g_object_unref(image);
    if (!ok)
        std::fprintf(stderr, "kv-dialog-demo: cannot write %s\n", path.c_str());
    return ok;
}

// Shows the dialog without running it, waits (a few seconds at most) until it is ready, saves
// its picture and hides it again.
bool Render(
    std::unique_ptr<ui::Window> dialog, const std::string& path,
    const std::function<bool()>& ready = [] { return true; }) {
    dialog->showWindow(true);
    Settle();
    for (int i = 0; i < 25 && !ready(); ++i)
        Settle();
    // A few more frames for what the last events laid out to be drawn.
    for (int i = 0; i < 4; ++i)
        Settle();
    const bool ok = WritePng(*dialog, path);
    dialog->showWindow(false);
    Settle();
    return ok;
}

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

// A KV sound library of factory sounds, some of them more than once.
std::unique_ptr<LibraryDoc> MakeSounds(Vorel& device) {
    auto* sounds = static_cast<PatchGroup*>(device.createLibrary(Vorel_Libraries::SoundLibrary));
    auto doc = std::make_unique<LibraryDoc>(std::unique_ptr<Library>(sounds));
    for (int number : {1, 2, 3, 1, 4, 2, 5, 1, 6, 7}) {
        auto dump = device.createPatchDump(0);
        const auto bytes = kvtest::KvPianoSound::Factory(number).dump(Vorel::EDIT_BUFFER);
        dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
        sounds->addPatchDump(std::move(dump));
    }
    return doc;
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
    InstallVorelSysex();
    Vorel piano;
    piano.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    const std::unique_ptr<LibraryDoc> liveSet = MakeSounds(piano);
    const PatchGroupList groups(liveSet->library());
    int failures = 0;
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string suffix = std::string("-") + names[theme] + ".png";
        failures += !Render(std::make_unique<AppearanceDlg>(0), folder + "/appearance" + suffix);
        failures +=
            !Render(std::make_unique<AppearanceDlg>(1), folder + "/appearance-set" + suffix);
        failures += !Render(std::make_unique<FontDlg>(ui::Font(DefaultFontFace(), 13, 400), "Font"),
                            folder + "/font" + suffix);
        failures += !Render(std::make_unique<ListSearchDlg>(nullptr, "Voices", source, nullptr, -1),
                            folder + "/search" + suffix);
        failures += !Render(MakeFieldsWindow(), folder + "/fields" + suffix);
        auto duplicates = std::make_unique<DuplicateRowDlg>(source, std::vector<int>{0});
        const DuplicateRowDlg* shown = duplicates.get();
        failures +=
            !Render(std::move(duplicates), folder + "/duplicates" + suffix, [shown, &sourceWindow] {
                // The closing progress sheet activates the first window, the
                // source's, which stays out of the picture.
                sourceWindow.showWindow(false);
                return shown->list->ctrl->rows() > 0;
            });
        failures += !Render(std::make_unique<ParamSearchDlg>(&piano, &groups, "demo", nullptr),
                            folder + "/param-search" + suffix);
        Duplicates<PatchDumpItem> found;
        liveSet->library()->calcDuplicates(found);
        DuplicateItems<PatchDumpItem> copies;
        found.calculate(copies, nullptr);
        if (copies.empty()) {
            // setData would say so in a message box and wait for an answer.
            std::fprintf(stderr, "kv-dialog-demo: the sound library holds no duplicates\n");
            ++failures;
        } else {
            auto patches = std::make_unique<DuplicatePatchesDlg>(liveSet.get());
            patches->setData(found);
            failures += !Render(std::move(patches), folder + "/duplicate-patches" + suffix);
        }
    }
    return failures == 0 ? 0 : 1;
}
