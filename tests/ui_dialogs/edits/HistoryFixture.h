#pragma once

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/windows/WindowPrivate.h"
#include "ui_dialogs/edits/HistoryCombo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kvtest {

// A shown window over fresh settings into which a test puts its history combos.
class HistoryTest : public testing::Test {
protected:
    using Entries = std::vector<std::string>;

    HistoryTest() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        window.setWindowLayout(new ui::VLayout(&window));
        window.setWindowRect({100, 100, 400, 200});
        window.showWindow(true);
    }

    // The combo or chooser, laid out in the window, which owns it. Its pop-up's clock moves a
    // second at each show or hide, so no show is refused as the echo of a hide.
    template <class T>
    T* add(T* combo) {
        window.windowLayout()->addFixed(new ui::WidgetItem(combo), 22);
        window.updateLayout();
        combo->completer().priv().showClock = [this] { return now += std::chrono::seconds(1); };
        return combo;
    }
    // Runs everything posted so far.
    void drain() {
        bool drained = false;
        testApp.app().post([&drained] { drained = true; });
        ASSERT_TRUE(PumpUntil([&drained] { return drained; }, kAnswerMs));
    }

    std::string stored(const std::string& key, const std::string& absent = "<none>") {
        return testApp.app().readProfileString("HistoryCombo", key, absent);
    }
    void store(const std::string& key, const std::string& value) {
        testApp.app().writeProfileString("HistoryCombo", key, value);
    }
    // What the drop-down button offers.
    static Entries offered(EditBox& box) {
        box.arrowButton().clickSignal();
        EXPECT_TRUE(box.completer().isWindowVisible());
        Entries items = box.completer().list().items;
        box.completer().showWindow(false);
        return items;
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    std::chrono::steady_clock::time_point now;
};

} // namespace kvtest
