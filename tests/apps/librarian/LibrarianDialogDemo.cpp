// Renders the MIDI set-up dialog (over the KV piano, with the simulated piano's ports listed and
// one auxiliary port that is not present) and the librarian's preferences, once per theme, to
// "<dialog>-<theme>.png" in the folder given, so that their layouts can be checked by eye. It
// opens real GTK windows (run it on a display, e.g. under xvfb-run).

#include "apps/librarian/PreferencesDlg.h"
#include "apps/librarian/StartOption.h"
#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "library/dialogs/MidiSetupDlg.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Keeps the start option as the librarian's delegate does, for the preferences dialog.
class OptionDelegate : public ApplicationDelegate, public StartOptionHolder {
public:
    ui::Window* createWindow() override { return nullptr; }
    int startOption() const override { return m_option; }
    void setStartOption(int option) override { m_option = option; }

private:
    int m_option = 1;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-librarian-dialog-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Librarian",
                    ui::CreateGtkPlatform({"org.kvtest.LibrarianDialogDemo", false}));
    app.setDelegate(std::make_unique<OptionDelegate>());
    ScopedMidiService service;
    kvtest::SimulatedPiano piano(*service);
    Vorel device;
    device.setPorts(piano.name(), piano.name());
    device.AuxOut.setName("Gone Synth");
    int failures = 0;
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string suffix = std::string("-") + names[theme] + ".png";
        failures += !kvtest::RenderWindow(std::make_unique<MidiSetupDlg>(&device),
                                          folder + "/midi-setup" + suffix);
        failures += !kvtest::RenderWindow(std::make_unique<PreferencesDlg>(nullptr),
                                          folder + "/preferences" + suffix);
    }
    return failures == 0 ? 0 : 1;
}
