/*
 * Opens the controllers dialog over two selected sounds, turns its first knob with a real key
 * event and ends it with OK. Both stored dumps must then hold the knob's value while the piano's
 * log stays empty. The handler that works the dialog is set up before the command that opens it,
 * and passes its results out through captured locals.
 */
#include "LibrarianE2e.h"

#include "core/files/ResourceFiles.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "support/QueuePump.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using ControllersE2e = kvtest::LibrarianE2e;

// The first knob of the controllers panel: the sound's volume.
constexpr uint32_t kVolume = 0x46002B;

// Takes the first MidiKnob in the order of the panel's controls. The result is null when the
// dialog holds no Panel or the panel has no knob.
MidiKnob* FirstKnob(const PanelDlg& dialog) {
    auto* panel = dynamic_cast<Panel*>(dialog.panel());
    if (panel == nullptr)
        return nullptr;
    for (IMidiCtrl* ctrl : panel->controls())
        if (auto* knob = dynamic_cast<MidiKnob*>(ctrl))
            return knob;
    return nullptr;
}

// Controllers over two stored sounds: the volume knob turned with a key through XTest and OK
// leave both sounds at the knob's new value, and the piano hears nothing of it.
TEST_F(ControllersE2e, AKnobTurnedOnTheControllersGoesIntoBothSoundsAndNotToThePiano) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelLib& window) {
        const std::string definitions = LoadResourceString("Controllers_KV.xml");
        ASSERT_FALSE(definitions.empty());
        device().addXml(definitions);
        window.showView(VorelLib::SoundLibrary);
        auto& group = dynamic_cast<PatchGroup&>(*window.library());
        group.addPatchDump(sound(1, "First"));
        group.addPatchDump(sound(2, "Second"));
        window.updateView(true);
        window.list()->selectAll();
        // Traffic from before the dialog is let through and wiped, so the empty log at the end
        // speaks for the knob and OK alone.
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();

        std::optional<int> turned;
        bool endedByOk = false;
        whenUp<PanelDlg>([&](PanelDlg& dialog) {
            MidiKnob* knob = FirstKnob(dialog);
            if (knob != nullptr) {
                const int before = knob->value();
                knob->setFocused();
                kvtest::GtkTestApp::settleDisplay();
                kvtest::FakeKey(XK_Up, true);
                kvtest::FakeKey(XK_Up, false);
                // The value is kept only if it moved; otherwise turned stays empty and the
                // assertion after the command reports it.
                if (until([&] { return knob->value() != before; }))
                    turned = knob->value();
            }
            // The dialog is ended even when no knob was found, so a failed lookup does not leave
            // it open.
            dialog.endDialog(ui::ModalOk);
            endedByOk = true;
        });
        window.onCommand(60);
        ASSERT_TRUE(endedByOk);
        ASSERT_TRUE(turned.has_value());
        for (int row : {0, 1})
            EXPECT_EQ(group.patchDumpAt(row)->getParameterData(MidiParam(kVolume, 1)), *turned)
                << row;
        EXPECT_TRUE(window.isDocumentModified());
        // Waiting first gives a late message time to reach the log before it is checked for being
        // empty.
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_TRUE(received().empty()) << "the panel is offline";
    });
}

} // namespace
