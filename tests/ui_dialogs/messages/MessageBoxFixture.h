#pragma once

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/windows/WindowInput.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvtest {

// A shown main window on the fake platform, with the means to reach the message box that is
// up, press keys on it and run work inside a modal box's loop.
class MessageBoxFixture : public testing::Test {
protected:
    MessageBoxFixture() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}}};
        main.setWindowRect({100, 100, 500, 400});
        main.showWindow(true);
    }

    // The message box on top of the dialog stack; null when none.
    ui::MessageDlg* box() {
        return dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
    }
    // Runs from the queue: inside the loop of a modal box once one runs.
    void later(std::function<void()> work) { testApp.app().post(std::move(work)); }
    // A key as the platform delivers it, with Control held when asked.
    void press(ui::Window& window, int code, bool ctrl = false) {
        testApp.services().modifiers = ctrl ? ui::kModifierCtrl : 0;
        ui::Window_onKeyDown(&window, code, false);
        testApp.services().modifiers = 0;
    }
    // The box's buttons from left to right, as their captions.
    static std::vector<std::string> captions(const ui::MessageDlg& dlg);
    // The caption of the focused button; empty when no button has the focus.
    static std::string focusedCaption(const ui::MessageDlg& dlg);
    FakeWindowBackend& backend(const ui::Window& w) { return testApp.platform().backend(w); }

    ScopedFakePainting painting;
    UiTestApp testApp;
    TestWindow main{"main", NewJournal()};
};

} // namespace kvtest
