#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/messages/Iter.h"
#include "midi/messages/Sysex.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"
#include "ui_dialogs/status/RichLabel.h"
#include "ui_dialogs/status/StatusBar.h"

#include "support/QueuePump.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The piano section's volume.
constexpr uint32_t kPianoVolume = 0x500008;
// The sounds of the piano's memory, as the selector over "SOUNDS_ALL" numbers them.
constexpr Patch SoundPatch(int number) {
    return Patch(uint32_t{Vorel::USER_BANK} << 8 | uint32_t(number));
}

constexpr const char* kDefinition = R"(<root>
  <section name="Small:Sound" title="Sound">
    <patch id="live_select" title="Sound memory" banks="SOUNDS_ALL" width="110"/>
    <knob title="Volume" address="500008" max="127"/>
  </section>
</root>)";

// The smallest editor over the KV device: one panel of the definition above and the status
// bar; the connection reads the panel from the piano.
class SmallEditor : public MidiEditorWindow {
public:
    explicit SmallEditor(std::unique_ptr<MidiDevice> device) : MidiEditorWindow(std::move(device)) {
        m_panel = new Panel(*this, ui::Vertical);
        loaded = m_panel->loadSection("Small:Sound", Iter(), {});
        m_panels.push_back(m_panel);
        auto* column = new ui::VLayout(this);
        column->addFixed(m_panel, ui::dynHeight(m_panel));
        column->addExpanded(new ui::SpacerItem(*this), ui::Stretch(1));
        column->addFixed(m_status_bar, ui::dynHeight(m_status_bar));
        setWindowLayout(column);
    }

    uint32_t editBuffer() override { return kVorelEditBuffer; }
    MidiPatchEdit* patchEdit() override {
        return dynamic_cast<MidiPatchEdit*>(
            m_panel->itemFromId("live_select", int(ItemType::PatchSelector), 0));
    }
    void MidiChangeMode() override {}
    void MidiReceive() override { m_panel->MidiReceive(); }

    MidiKnob* knob() const {
        for (IMidiCtrl* ctrl : m_panel->controls())
            if (auto* k = dynamic_cast<MidiKnob*>(ctrl))
                return k;
        return nullptr;
    }
    std::string paneText(int index) const {
        std::string text;
        for (const RichText::Block& block :
             m_status_bar->panes[static_cast<size_t>(index)]->richText.blocks)
            text += block.text;
        return text;
    }
    // Every block of the pane has a colour of its own.
    bool paneColoured(int index) const {
        const auto& blocks = m_status_bar->panes[static_cast<size_t>(index)]->richText.blocks;
        if (blocks.empty())
            return false;
        for (const RichText::Block& block : blocks)
            if (!block.color)
                return false;
        return true;
    }

    bool loaded = false;

private:
    Panel* m_panel = nullptr;
};

// A widget's rect on the screen.
ui::Rect OnScreen(const ui::Widget& widget) {
    return widget.toScreen(ui::Rect{0, 0, widget.rect().width, widget.rect().height});
}

// The editor window in a real GTK application over the simulated piano on the loopback service,
// worked with the real pointer and keyboard. The window connects by itself when it is shown.
class GtkEditorWindowTest : public testing::Test {
protected:
    GtkEditorWindowTest() { InstallVorelSysex(); }

    void run(const std::function<void(SmallEditor&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            [&](ui::Window& window) {
                auto& editor = static_cast<SmallEditor&>(window);
                editor.showWindow(true);
                connected =
                    testApp.runNestedUntil([&] { return !device->m_connectedModel.empty(); });
                testApp.runNestedUntil(
                    [&] { return editor.isWindowActivated() && editor.clientSize().width > 0; });
                kvtest::GtkTestApp::settleDisplay();
                kvtest::FocusWindow(kvtest::XidOf(editor.windowId()));
                // The connection's own reads are over before the scenario starts.
                testApp.drainQueue();
                piano.waitIdle();
                testApp.drainQueue();
                if (connected && editor.loaded && editor.knob() && editor.patchEdit())
                    scenario(editor);
                else
                    ADD_FAILURE() << "the window did not connect or its panel did not load";
                editor.closeWindow();
            },
            [this]() -> ui::Window* {
                auto vorel = std::make_unique<Vorel>();
                // A reply may take long on loaded cores: it gets seconds.
                vorel->m_settleTime = 5;
                vorel->m_replyTimeout = kvtest::kAnswerMs;
                vorel->m_bulkTimeout = kvtest::kAnswerMs;
                vorel->m_selectWait = 0;
                vorel->addXml(kDefinition);
                device = vorel.get();
                auto* editor = new SmallEditor(std::move(vorel));
                // After the window has read the device's settings.
                device->setPorts(piano.name(), piano.name());
                return editor;
            }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }

    // What reached the piano since its log was last cleared.
    std::vector<std::string> received() const {
        std::vector<std::string> in;
        for (const std::string& line : piano.log())
            if (line.rfind("in ", 0) == 0)
                in.push_back(line);
        return in;
    }

    // The service and the piano outlive the application, which ends the window.
    ScopedMidiService service;
    kvtest::SimulatedPiano piano{*service};
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    Vorel* device = nullptr;
    bool connected = false;
};

TEST_F(GtkEditorWindowTest, ItConnectsByItselfAndShowsTheConnectionInTheFirstPane) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::string pane0, status;
    int shownVolume = -1;
    run([&](SmallEditor& editor) {
        pane0 = editor.paneText(0);
        status = device->connectionStatus();
        // The connection read the knob's value from the piano.
        testApp.runNestedUntil([&] { return editor.knob()->value() == 100; });
        shownVolume = editor.knob()->value();
    });
    EXPECT_TRUE(connected);
    EXPECT_FALSE(pane0.empty());
    EXPECT_EQ(pane0, status);
    EXPECT_EQ(shownVolume, 100);
}

// A real drag turns the knob to the maximum: the piano's edit buffer takes it and the second
// pane shows the sent change in colour. A turn on the piano's front panel then moves the knob
// and sends nothing back.
TEST_F(GtkEditorWindowTest, TheKnobPlaysThePianoAndFollowsIt) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool dragged = false, onPiano = false, coloured = false;
    std::string lastSysex, expectedSysex, pane1;
    bool followed = false;
    std::vector<std::string> sentBack;
    std::string lastAfterEdit;
    run([&](SmallEditor& editor) {
        MidiKnob& knob = *editor.knob();
        testApp.runNestedUntil([&] { return knob.value() == 100; });
        const ui::Rect r = OnScreen(knob);
        // Whole pixels: the pointer lies on them.
        const ui::Point pressedAt{float(int(r.x + r.width / 2)), float(int(r.y + r.height / 2))};
        const ui::Rect work = GetWorkspaceRect(pressedAt);
        const int spanStart = int(work.x + 5);
        const int spanEnd = int(work.x + 5 + work.width - 10 - 1);
        const ui::Point anchor{float(int(spanStart + (spanEnd - spanStart) * 100.0 / 127 + 0.5)),
                               pressedAt.y};
        kvtest::FakePointerMove(int(pressedAt.x), int(pressedAt.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        testApp.runNestedUntil([&] { return knob.isDragging(); });
        // The first motion warps the pointer to where the value lies on the work area.
        kvtest::FakePointerMove(int(pressedAt.x) + 3, int(pressedAt.y));
        testApp.runNestedUntil([&] { return GetMousePos() == anchor; });
        kvtest::FakePointerMove(spanEnd, int(pressedAt.y));
        dragged = testApp.runNestedUntil([&] { return knob.value() == 127; });
        kvtest::FakeButton(1, false);
        testApp.runNestedUntil([&] { return !knob.isDragging(); });
        onPiano = kvtest::WaitUntil([&] { return piano.editBuffer().value(kPianoVolume) == 127; },
                                    kvtest::kAnswerMs);
        testApp.drainQueue();
        Sysex expected;
        if (expected.createParamChange(MidiParam(kPianoVolume, 1), 127))
            expectedSysex = expected.toString();
        lastSysex = editor.lastSysex();
        pane1 = editor.paneText(1);
        coloured = editor.paneColoured(1);

        piano.clearLog();
        piano.edit(kPianoVolume, 20);
        followed = testApp.runNestedUntil([&] { return knob.value() == 20; });
        // Whatever the knob's change would send has gone out by now.
        testApp.drainQueue();
        piano.waitIdle();
        sentBack = received();
        lastAfterEdit = editor.lastSysex();
    });
    EXPECT_TRUE(dragged);
    EXPECT_TRUE(onPiano) << "the drag reaches the piano's edit buffer";
    EXPECT_FALSE(expectedSysex.empty());
    EXPECT_EQ(lastSysex, expectedSysex);
    EXPECT_FALSE(pane1.empty());
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(followed) << "the piano's report moves the knob";
    EXPECT_TRUE(sentBack.empty()) << sentBack.front();
    EXPECT_EQ(lastAfterEdit, lastSysex);
}

// Down on the focused selector shows the next sound at once and selects it on the piano only
// when the key is released.
TEST_F(GtkEditorWindowTest, DownOnTheFocusedSelectorSelectsTheNextSoundOnRelease) {
    ASSERT_TRUE(kvtest::HasXTest());
    Patch shownWhileHeld;
    int onPianoWhileHeld = -1, onPianoAfter = -1;
    bool selected = false;
    run([&](SmallEditor& editor) {
        MidiPatchEdit& selector = *editor.patchEdit();
        piano.selectSound(3);
        piano.waitIdle();
        selector.setPatch(SoundPatch(3));
        selector.setFocused();
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeKey(XK_Down, true);
        testApp.runNestedUntil([&] { return selector.patch() == SoundPatch(4); });
        testApp.drainQueue();
        shownWhileHeld = selector.patch();
        onPianoWhileHeld = piano.currentSound();
        kvtest::FakeKey(XK_Down, false);
        selected = testApp.runNestedUntil([&] { return piano.currentSound() == 4; });
        onPianoAfter = piano.currentSound();
    });
    EXPECT_EQ(shownWhileHeld, SoundPatch(4));
    EXPECT_EQ(onPianoWhileHeld, 3) << "nothing is sent while the key is held";
    EXPECT_TRUE(selected);
    EXPECT_EQ(onPianoAfter, 4);
}

// A click on a white key of the keyboard dialog reaches the piano as a Note On on its channel.
TEST_F(GtkEditorWindowTest, AClickOnTheKeyboardDialogPlaysAPianoNote) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool shown = false, heard = false;
    std::string prefix;
    run([&](SmallEditor& editor) {
        editor.showKeyboard();
        KeyboardDlg* dlg = editor.keyboardDlg();
        if (dlg == nullptr)
            return;
        shown = testApp.runNestedUntil(
            [&] { return dlg->isWindowVisible() && dlg->piano().rect().width > 0; });
        kvtest::GtkTestApp::settleDisplay();
        char text[16];
        std::snprintf(text, sizeof text, "in 9%X ", unsigned(device->rcvChannel()) & 0xF);
        prefix = text;
        piano.clearLog();
        // Low on the keys only white keys lie.
        const ui::Rect keys = OnScreen(dlg->piano());
        kvtest::ClickAt({keys.x + keys.width / 2, keys.y + keys.height * 0.85f});
        const auto noteOn = [&] {
            for (const std::string& line : received())
                if (line.rfind(prefix, 0) == 0 && line.substr(line.size() - 3) != " 00")
                    return true;
            return false;
        };
        heard = testApp.runNestedUntil(noteOn);
        if (editor.keyboardDlg() != nullptr)
            editor.showKeyboard();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(heard) << "no Note On starting \"" << prefix << "\" reached the piano";
}

} // namespace
