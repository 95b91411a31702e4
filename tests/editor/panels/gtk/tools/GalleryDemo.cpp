// Renders the panel controls loaded from a definition into pictures for looking at: every form
// of the edit control in one panel, and the range (piano and slider form), the sound name and
// the Sub envelope in another. The panels stand over the KV device, so item tables give names,
// and colour names give swatches. It opens real GTK windows (run it on a display, e.g. under
// xvfb-run) and reads them back from the display.

#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/string/MidiString.h"
#include "editor/panels/colors/NamedColors.h"
#include "editor/panels/panel/Panel.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkPlatform.h"

#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "support/midi/ScopedMidiService.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KV_PANELS_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Ctrl>
std::vector<Ctrl*> Controls(const Panel& panel) {
    std::vector<Ctrl*> found;
    for (IMidiCtrl* ctrl : panel.controls())
        if (auto* c = dynamic_cast<Ctrl*>(ctrl))
            found.push_back(c);
    return found;
}

// Values that make every form show something: a bipolar and a unipolar band, a named table
// entry, grid cells, a key on the piano view, a tempo, a picture frame, a colour and a note.
void FillEdits(const Panel& panel) {
    const std::vector<int> values = {17, 9, 3, 1, 4, 60, 120, 1, 2, 48};
    std::vector<MidiEdit*> edits = Controls<MidiEdit>(panel);
    for (size_t i = 0; i < edits.size() && i < values.size(); ++i) {
        MidiEdit* edit = edits[i];
        if (!edit->info().color_provider.empty())
            edit->setItemList({"Red", "SteelBlue", "Gold"});
        edit->setValue(values[i]);
    }
    // The last one waits for a note played on the piano: its text blinks.
    if (!edits.empty())
        edits.back()->startWaiting();
}

void FillControls(const Panel& panel) {
    for (MidiString* name : Controls<MidiString>(panel)) {
        const std::string text = "Gallery Grand  ";
        for (size_t i = 0; i < text.size(); ++i)
            name->setChar(int(i), text[i]);
    }
    const std::vector<MidiRange*> ranges = Controls<MidiRange>(panel);
    const int lows[] = {36, 48}, highs[] = {84, 72};
    for (size_t i = 0; i < ranges.size() && i < 2; ++i) {
        ranges[i]->setLowValue(lows[i]);
        ranges[i]->setHighValue(highs[i]);
    }
    for (MidiEgCtrl* eg : Controls<MidiEgCtrl>(panel)) {
        eg->onSynthParamChanged(0x501218, 20);
        eg->onSynthParamChanged(0x501216, 64);
        eg->onSynthParamChanged(0x501217, 90);
        eg->onSynthParamChanged(0x501219, 40);
    }
}

bool Render(const std::string& section, void (*fill)(const Panel&), ui::Size size,
            const std::string& path) {
    auto window = std::make_unique<ui::Window>();
    window->setWindowTitle(section);
    auto* panel = new Panel(*window, ui::Vertical);
    window->setWidget(panel);
    if (!panel->loadSection(section, Iter(), "")) {
        std::fprintf(stderr, "kv-gallery-demo: no section %s\n", section.c_str());
        return false;
    }
    panel->onLoad();
    fill(*panel);
    window->setClientSize(size);
    return kvtest::RenderWindow(std::move(window), path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-gallery-demo <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    InstallNamedColors();
    Application app("KV Editor", ui::CreateGtkPlatform({"org.kvtest.GalleryDemo", false}));
    // The hub owns the KV device, whose tables name the values; nothing is connected.
    ScopedMidiService service;
    MidiApp hub(std::make_unique<Vorel>());
    hub.device()->addXml(ReadFixture("gallery.xml"));
    const bool edit = Render("Gallery:Edit", FillEdits, {320, 620}, dir + "/gallery-edit.png");
    const bool controls =
        Render("Gallery:Controls", FillControls, {420, 330}, dir + "/gallery-controls.png");
    return edit && controls ? 0 : 1;
}
