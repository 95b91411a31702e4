// Renders the MIDI set-up dialog (over the KV piano, with the simulated piano's ports listed and
// one auxiliary port that is not present), the librarian's preferences and About box, and the
// library's patch browser, duplicate patches dialog and patch properties over a KV sound library,
// and the controllers panel over a stored sound, once per theme, to "<dialog>-<theme>.png" in the
// folder given, so that their layouts can be checked by eye. It
// opens real GTK windows (run it on a display, e.g. under xvfb-run).

#include "apps/librarian/PreferencesDlg.h"
#include "apps/librarian/StartOption.h"
#include "core/files/ResourceFiles.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "editor/controls/params/LaunchInfo.h"
#include "editor/panels/colors/NamedColors.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/MidiSetupDlg.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/dialogs/PropertiesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroupList.h"
#include "midi/dumps/PatchDump.h"
#include "midi/hub/MidiApp.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/KvPianoSound.h"
#include "support/piano/SimulatedPiano.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui_dialogs/about/AboutDlg.h"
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
    sounds->patchDumpAt(0)->m_comment = "Bright concert grand, for the evening set";
    return doc;
}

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
    InstallVorelSysex();
    Vorel soundDevice;
    soundDevice.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    const std::unique_ptr<LibraryDoc> sounds = MakeSounds(soundDevice);
    const PatchGroupList groups(sounds->library());
    MidiDeviceClient soundClient(&soundDevice);
    // The panels work for the program's hub and its device, which holds the shipped
    // controllers panel.
    MidiApp hub(std::make_unique<Vorel>());
    hub.device()->addXml(LoadResourceString("Controllers_KV.xml"));
    InstallNamedColors();
    int failures = 0;
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string suffix = std::string("-") + names[theme] + ".png";
        failures += !kvtest::RenderWindow(std::make_unique<MidiSetupDlg>(&device),
                                          folder + "/midi-setup" + suffix);
        failures += !kvtest::RenderWindow(std::make_unique<PreferencesDlg>(nullptr),
                                          folder + "/preferences" + suffix);
        failures += !kvtest::RenderWindow(std::make_unique<AboutDlg>(), folder + "/about" + suffix);
        failures += !kvtest::RenderWindow(
            std::make_unique<ParamSearchDlg>(&soundDevice, &groups, "demo", nullptr),
            folder + "/param-search" + suffix);
        PatchDump* first = static_cast<PatchGroup*>(sounds->library())->patchDumpAt(0);
        failures += !kvtest::RenderWindow(
            std::make_unique<PropertiesDlg>(std::vector<PatchDump*>{first}, &soundClient),
            folder + "/patch-properties" + suffix);
        LaunchInfo controllers;
        controllers.color_settings_id = -1;
        controllers.section = "Sound:Controllers";
        controllers.modal = true;
        controllers.offline = true;
        controllers.dump = first;
        failures += !kvtest::RenderWindow(std::make_unique<PanelDlg>(nullptr, controllers),
                                          folder + "/controllers" + suffix);
        Duplicates<PatchDumpItem> found;
        sounds->library()->calcDuplicates(found);
        DuplicateItems<PatchDumpItem> copies;
        found.calculate(copies, nullptr);
        if (copies.empty()) {
            // setData would say so in a message box and wait for an answer.
            std::fprintf(stderr, "the sound library holds no duplicates\n");
            ++failures;
        } else {
            auto patches = std::make_unique<DuplicatePatchesDlg>(sounds.get());
            patches->setData(found);
            failures +=
                !kvtest::RenderWindow(std::move(patches), folder + "/duplicate-patches" + suffix);
        }
    }
    return failures == 0 ? 0 : 1;
}
