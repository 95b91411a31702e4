#pragma once

#include "ViewAccess.h"
#include "support/QueuePump.h"
#include "support/ui/FakeNativeViews.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/WindowPrivate.h"
#include "ui_dialogs/edits/EditBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kvtest {

using Lines = std::vector<std::string>;

// The strings of a list that start with the typed text, in any case.
inline Lines StartingWith(const Lines& all, std::string_view text) {
    Lines out;
    for (const std::string& s : all) {
        bool match = s.size() >= text.size();
        for (std::size_t i = 0; match && i < text.size(); ++i)
            match = std::tolower(static_cast<unsigned char>(s[i])) ==
                    std::tolower(static_cast<unsigned char>(text[i]));
        if (match)
            out.push_back(s);
    }
    return out;
}

// A shown window holding one edit box whose completion source offers the strings of `offered`
// that start with the text. The pop-up's clock moves a second at each show or hide, so no show
// is refused as the echo of a hide.
class EditBoxTest : public testing::Test {
protected:
    EditBoxTest() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addFixed(new ui::WidgetItem(box), 22);
        window.setWindowRect({100, 100, 300, 60});
        window.showWindow(true);
        box->completer().priv().showClock = [this] { return now += std::chrono::seconds(1); };
        box->setCompleterData([this](std::string_view text) {
            asked.emplace_back(text);
            return StartingWith(offered, text);
        });
    }

    FakeEditView& field() { return FakeViewOf<FakeEditView>(*box->ctrl); }
    Completer& completer() { return box->completer(); }
    bool popupShown() { return completer().isWindowVisible(); }
    CompleterListView& list() { return completer().list(); }
    // The key as the field passes it on when it does not keep it.
    bool press(int key, int modifiers = 0) {
        testApp.services().modifiers = modifiers;
        KeyEvent event;
        event.key = key;
        box->onKeyDown(event);
        testApp.services().modifiers = 0;
        return event.handled;
    }
    // Runs everything posted so far.
    void drain() {
        bool drained = false;
        testApp.app().post([&drained] { drained = true; });
        ASSERT_TRUE(PumpUntil([&drained] { return drained; }, kAnswerMs));
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    EditBox* box = new EditBox(window);
    Lines offered;
    Lines asked;
    std::chrono::steady_clock::time_point now;
};

} // namespace kvtest
