// Renders the shipped KV panel definitions filled with the initial sound (init_KV.kvsound) and
// the system block's power-on values, for looking at: the editor's six main panels in its two
// rows, once with each Zones panel showing, and the "Sound:PianoRes", "System:Settings" and
// "Sound:Controllers" dialogs, in every theme with the "Blue Gray" colours, to
// "<picture>-<theme>.png" in the folder given. It prints the size of each row, which must fit a
// 1280 x 800 screen. It opens real GTK windows (run it on a display, e.g. under xvfb-run) and
// reads them back from the display.

#include "core/files/ResourceFiles.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "midi/messages/Sysex.h"
#include "support/TestApp.h"
#include "support/gtk/WindowPicture.h"
#include "support/midi/ScopedMidiService.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/themes/Schemes.h"
#include "ui/themes/Theme.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkPlatform.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char* const kMainSections[] = {"Sound:Select", "Sound:Common",  "Sound:MEQ",
                                     "Sound:Piano",  "Sound:E.Piano", "Sound:Sub"};
const char* const kDialogSections[] = {"Sound:PianoRes", "System:Settings", "Sound:Controllers"};
// The section panels' column width in the editor window.
constexpr int kSectionColumnWidth = 91;
// The editor window's screen.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// A window drawn with the first user colour set, as the editor's windows are.
class SchemeWindow : public ui::Window {
public:
    int colorSettingsId() const override { return 0; }
};

// Hands the messages of the raw text to every panel of the hub, as if the piano had sent them.
void Receive(MidiApp& hub, std::span<const uint8_t> bytes) {
    MidiDevice& device = *hub.device();
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0xF0)
            start = i;
        else if (bytes[i] == 0xF7)
            hub.onReceive(device.MidiIn, Sysex(bytes.subspan(start, i + 1 - start)));
    }
}

// The initial sound and the system block's power-on values.
void Fill(MidiApp& hub, const Buffer& initialSound) {
    Receive(hub, std::span(initialSound.data(), initialSound.size()));
    for (const KvParamDef& param : KvSystemBlock().params) {
        Sysex message;
        message.createParamChange(MidiParam(param.address, param.size, param.nibbles), param.init);
        hub.onReceive(hub.device()->MidiIn, message);
    }
}

// The editor window's two rows: the Select column, Common and MEQ above, the three section
// panels below. advancedZones shows "Sound:ZonesAdv" in Common instead of "Sound:Zones".
bool RenderMain(MidiApp& hub, const Buffer& initialSound, bool advancedZones,
                const std::string& path) {
    auto window = std::make_unique<SchemeWindow>();
    window->setWindowTitle("KV Editor");
    std::array<Panel*, 6> panels{};
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i] = new Panel(*window, ui::Vertical);
        if (i >= 3)
            panels[i]->setControlWidth(kSectionColumnWidth);
        if (!panels[i]->loadSection(kMainSections[i], Iter(), "")) {
            std::fprintf(stderr, "kv-definitions-demo: no section %s\n", kMainSections[i]);
            return false;
        }
        panels[i]->onLoad();
    }
    Panel& common = *panels[1];
    AbstractPanel* basic = common.getPanel("Sound:Zones");
    AbstractPanel* advanced = common.getPanel("Sound:ZonesAdv");
    if (basic == nullptr || advanced == nullptr) {
        std::fprintf(stderr, "kv-definitions-demo: Sound:Common holds no Zones panels\n");
        return false;
    }
    basic->setVisible(!advancedZones);
    advanced->setVisible(advancedZones);

    auto* content = new ui::VLayout(window.get());
    content->setMargins(ui::Margins{14, 17, 14, 17});
    content->setSpacing(12);
    auto* upper = new ui::HLayout(window.get());
    upper->setSpacing(12);
    auto* column = new ui::VLayout(window.get());
    column->addFixed(panels[0], ui::dynHeight(panels[0]));
    column->addExpanded(new ui::SpacerItem(*window), ui::Stretch(1));
    upper->addExpanded(column, ui::Stretch(1));
    upper->addFixed(panels[1], ui::dynWidth(panels[1]));
    upper->addFixed(panels[2], ui::dynWidth(panels[2]));
    content->addFixed(upper, ui::dynHeight(upper));
    auto* lower = new ui::HLayout(window.get());
    lower->setSpacing(12);
    for (size_t i = 3; i < panels.size(); ++i)
        lower->addFixed(panels[i], ui::dynWidth(panels[i]));
    content->addFixed(lower, ui::dynHeight(lower));
    window->setWindowLayout(content);
    Fill(hub, initialSound);

    const int upperWidth =
        panels[0]->defaultWidth() + 12 + panels[1]->defaultWidth() + 12 + panels[2]->defaultWidth();
    const int lowerWidth = lower->defaultWidth();
    const int height = content->defaultHeight();
    std::printf("%s: upper row %d wide, lower row %d wide, both %d high (Zones %dx%d, ZonesAdv "
                "%dx%d)%s\n",
                path.c_str(), upperWidth, lowerWidth, height, basic->defaultWidth(),
                basic->defaultHeight(), advanced->defaultWidth(), advanced->defaultHeight(),
                upperWidth + 28 <= kScreenWidth && lowerWidth + 28 <= kScreenWidth &&
                        height <= kScreenHeight
                    ? ""
                    : "; too large for the screen");
    window->setClientSize();
    return kvtest::RenderWindow(std::move(window), path);
}

bool RenderDialog(MidiApp& hub, const Buffer& initialSound, const std::string& section,
                  const std::string& path) {
    SchemeWindow parent;
    std::unique_ptr<PanelDlg> dialog;
    PanelDlg::ShowModeless(dialog, parent.windowId(), section, 0);
    if (dialog == nullptr || dialog->panel() == nullptr) {
        std::fprintf(stderr, "kv-definitions-demo: no dialog for %s\n", section.c_str());
        return false;
    }
    Fill(hub, initialSound);
    return kvtest::RenderWindow(std::move(dialog), path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-definitions-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Editor", ui::CreateGtkPlatform({"org.kvtest.DefinitionsDemo", false}));
    app.loadColors(ui::FindColorScheme("Blue Gray"), {});
    // The hub owns the KV device, whose tables name the values; nothing is connected.
    ScopedMidiService service;
    MidiApp hub(std::make_unique<Vorel>());
    for (const char* name : {"system_KV.xml", "Sound_KV.xml", "Controllers_KV.xml"}) {
        const std::string text = LoadResourceString(name);
        if (text.empty()) {
            std::fprintf(stderr, "kv-definitions-demo: no resource %s\n", name);
            return 1;
        }
        hub.device()->addXml(text);
    }
    const Buffer initialSound = LoadResourceBuffer("init_KV.kvsound");
    if (initialSound.empty()) {
        std::fprintf(stderr, "kv-definitions-demo: no resource init_KV.kvsound\n");
        return 1;
    }
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    int failures = 0;
    for (int theme = 0; theme < 4; ++theme) {
        app.setTheme(theme);
        const std::string suffix = std::string("-") + names[theme] + ".png";
        failures += RenderMain(hub, initialSound, false, folder + "/editor-zones" + suffix) ? 0 : 1;
        failures +=
            RenderMain(hub, initialSound, true, folder + "/editor-zonesadv" + suffix) ? 0 : 1;
        const char* files[] = {"pianores", "settings", "controllers"};
        for (size_t i = 0; i < std::size(kDialogSections); ++i)
            failures += RenderDialog(hub, initialSound, kDialogSections[i],
                                     folder + "/" + files[i] + suffix)
                            ? 0
                            : 1;
    }
    return failures == 0 ? 0 : 1;
}
