#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "editor/controls/string/MidiString.h"
#include "editor/panels/panel/Panel.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "ui/app/Application.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/windows/Window.h"

#include "support/QueuePump.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/KvPianoSound.h"
#include "support/piano/SimulatedPiano.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kPianoPort = "KV Piano";

// The name field as the sound panel defines it.
const char* const kDefinitions =
    "<root><section name='Sel'><string id='live_name' title='Name' address='460000' "
    "chars='15' width='120'/></section></root>";

void Type(unsigned long keysym) {
    kvtest::FakeKey(keysym, true);
    kvtest::FakeKey(keysym, false);
}

// The name field of a panel in a real window, over the simulated piano: the hub owns the KV
// device, whose ports are the piano's on the loopback service. Each test runs its scenario
// once the piano's name shows in the field.
class GtkNameFieldTest : public testing::Test {
protected:
    GtkNameFieldTest() {
        kvtest::KvPianoSound sound = piano.editBuffer();
        sound.setName("Init Sound");
        piano.setSound(0, sound);
        piano.powerCycle();
    }

    void run(const std::function<void(ui::Window&, Panel&, MidiString&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            MidiDevice& device = *hub.device();
            device.MidiIn.setName(kPianoPort);
            device.MidiOut.setName(kPianoPort);
            device.addXml(kDefinitions);
            // The piano answers the identity probe: the device connects as the program's does.
            device.deviceConnect();
            testApp.runNestedUntil([&] { return !device.m_connectedModel.empty(); });
            auto* panel = new Panel(window, ui::Vertical);
            window.setWidget(panel);
            EXPECT_TRUE(panel->loadSection("Sel", Iter(), ""));
            panel->onLoad();
            MidiString* field = nullptr;
            for (IMidiCtrl* ctrl : panel->controls())
                if (auto* s = dynamic_cast<MidiString*>(ctrl))
                    field = s;
            if (field == nullptr) {
                ADD_FAILURE() << "no name field";
                window.closeWindow();
                return;
            }
            window.showWindow(true);
            testApp.runNestedUntil(
                [&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FocusWindow(kvtest::XidOf(window.windowId()));
            panel->MidiReceive();
            testApp.runNestedUntil([&] { return field->text() == "Init Sound"; });
            scenario(window, *panel, *field);
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }

    // The in-place editor that has the keyboard, if any.
    static ui::InlineEdit* Editor(ui::Window& window) {
        const std::optional<ui::AnyWidget> focus = window.anyFocusWidget();
        return focus ? dynamic_cast<ui::InlineEdit*>(focus->nwidget()) : nullptr;
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    ScopedMidiService service;
    kvtest::SimulatedPiano piano{*service, kPianoPort};
    // The program's hub, owning the KV device; it outlives the window's panel.
    MidiApp hub{std::make_unique<Vorel>()};
};

TEST_F(GtkNameFieldTest, TypingOpensTheEditorAndReturnRenamesTheSoundOnThePiano) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::string opened, typed, shown;
    run([&](ui::Window& window, Panel&, MidiString& field) {
        field.setFocused();
        kvtest::FakeKey(XK_Shift_L, true);
        Type(XK_m);
        kvtest::FakeKey(XK_Shift_L, false);
        testApp.runNestedUntil([&] { return Editor(window) != nullptr; });
        if (ui::InlineEdit* editor = Editor(window)) {
            opened = editor->text();
            // The caret stands after the typed letter: the next one follows it.
            Type(XK_y);
            testApp.runNestedUntil([&] { return editor->text().size() == 2; });
            typed = editor->text();
        }
        piano.clearLog();
        Type(XK_Return);
        testApp.runNestedUntil([&] { return Editor(window) == nullptr; });
        EXPECT_TRUE(kvtest::WaitUntil([&] { return piano.editBuffer().name() == "My"; },
                                      kvtest::kAnswerMs));
        shown = field.text();
    });
    EXPECT_EQ(opened, "M");
    EXPECT_EQ(typed, "My");
    EXPECT_EQ(shown, "My");
    EXPECT_EQ(piano.editBuffer().name(), "My");
    int changes = 0;
    for (const std::string& line : piano.log())
        // A KV parameter change into the name: F0 43 10 7F 1C 08 46 00 0n ...
        if (line.starts_with("in F0 43 10 7F 1C 08 46 00 "))
            ++changes;
    EXPECT_EQ(changes, KV_NAME_LENGTH) << "every character is sent";
}

TEST_F(GtkNameFieldTest, EscapeKeepsTheOldName) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool opened = false;
    std::string shown;
    run([&](ui::Window& window, Panel&, MidiString& field) {
        field.setFocused();
        piano.clearLog();
        Type(XK_q);
        opened = testApp.runNestedUntil([&] { return Editor(window) != nullptr; });
        Type(XK_Escape);
        testApp.runNestedUntil([&] { return Editor(window) == nullptr; });
        shown = field.text();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, "Init Sound");
    EXPECT_EQ(piano.editBuffer().name(), "Init Sound");
    for (const std::string& line : piano.log())
        EXPECT_FALSE(line.starts_with("in F0 43 10 7F 1C 08 46 00 ")) << line;
}

} // namespace
