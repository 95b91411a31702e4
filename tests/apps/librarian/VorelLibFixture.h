#pragma once

#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/VorelLib.h"
#include "support/QueuePump.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/ui/UiTestApp.h"
#include "ui_dialogs/status/RichLabel.h"
#include "ui_dialogs/status/RichText.h"
#include "ui_dialogs/status/StatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The librarian's delegate with its KV device on the fake platform; every window a test opens
// is closed at its end.
class VorelLibTest : public testing::Test {
protected:
    VorelLibTest() {
        auto owned = std::make_unique<AppDelegate>();
        delegate = owned.get();
        testApp.app().setDelegate(std::move(owned));
        delegate->installDevice();
    }
    ~VorelLibTest() override {
        const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
        for (DocumentWindow* window : windows)
            window->dismissWindow();
        kvtest::PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kvtest::kAnswerMs);
    }

    VorelLib* newWindow() { return static_cast<VorelLib*>(delegate->createWindow()); }
    // A window started as the program starts its first one, with the start option.
    VorelLib* started(int option) {
        delegate->setStartOption(option);
        VorelLib* window = newWindow();
        window->startup();
        return window;
    }
    static std::string readyText(const VorelLib& window) { return PaneText(window, 0); }
    // What a status pane shows: its blocks' texts.
    static std::string PaneText(const VorelLib& window, int pane) {
        std::string text;
        for (const auto& block : window.statusBar()->panes[size_t(pane)]->richText.blocks)
            text += block.text;
        return text;
    }

    // Declared first: the device closes its ports on the loopback service when the
    // application ends.
    ScopedMidiService service;
    kvtest::SimulatedPiano piano{*service};
    kvtest::UiTestApp testApp;
    AppDelegate* delegate = nullptr;
};
