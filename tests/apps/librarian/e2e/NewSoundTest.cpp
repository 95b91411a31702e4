#include "LibrarianE2e.h"

#include "apps/librarian/LibCommand.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"
#include "ui/commands/Menu.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The index of the item of the menu that shows the command; -1 when it shows none.
int ItemOf(const ui::Menu& menu, const ui::Command* command) {
    for (size_t i = 0; i < menu.items().size(); ++i)
        if (menu.items()[i]->command() == command)
            return int(i);
    return -1;
}

// Moves the pointer onto the item and clicks it through XTest, as the user chooses it. An item
// not on the screen fails, and Escape closes the menu, which would otherwise wait for a choice.
void ClickMenuItem(ui::Menu& menu, int index) {
    if (!kvtest::PointAtMenuItem(menu, index)) {
        ADD_FAILURE() << "the item is not on the screen: "
                      << testing::PrintToString(kvtest::ShownMenuItems(menu));
        kvtest::PressKey(XK_Escape);
        return;
    }
    kvtest::FakeButton(1, true);
    kvtest::FakeButton(1, false);
}

class NewSoundE2e : public kvtest::LibrarianE2e {
protected:
    // A Sound Library of the sounds, the window ready for the user's input.
    void library(VorelLib& window, const std::vector<std::string>& names) {
        window.newView(VorelLib::SoundLibrary);
        auto* sounds = dynamic_cast<PatchGroup*>(window.selectedLibrary());
        ASSERT_NE(sounds, nullptr);
        for (const std::string& name : names)
            sounds->addPatchDump(sound(0, name), -1);
        window.updateView(true);
        readyForInput(window);
        ASSERT_EQ(window.list()->rows(), int(names.size()));
    }

public:
    // New Sound from the list's own menu (which offers it while no sound is selected): a right
    // click on the empty area under the last row, then a click on the item.
    void fromContextMenu(VorelLib& window) {
        VoicesListView& list = *window.list();
        const int last = list.rows() - 1;
        ASSERT_LT(last + 3, list.visibleRows());
        ui::Point at = rowOnScreen(window, last);
        at.y += 3 * list.itemRect(last, 0).height;
        ui::Menu& menu = *window.soundMenu();
        const int item = ItemOf(menu, window.command(CmdNewSound));
        ASSERT_GE(item, 0);
        once([&] { return kvtest::IsMenuShown(menu); },
             [&menu, item] {
                 kvtest::GtkTestApp::settleDisplay();
                 ClickMenuItem(menu, item);
             });
        kvtest::ClickAt(at, 3);
    }

    // New Sound from the menu bar: Edit, then its Sound sub-menu, then the item.
    void fromMenuBar(VorelLib& window) {
        auto& edit = static_cast<ui::Menu&>(*window.mainMenu()->items()[1]);
        ui::Menu& sounds = *window.soundMenu();
        const int soundsItem = ItemOf(edit, sounds.command());
        const int item = ItemOf(sounds, window.command(CmdNewSound));
        ASSERT_GE(soundsItem, 0);
        ASSERT_GE(item, 0);
        ASSERT_TRUE(kvtest::SelectBarMenu(window, 1));
        ASSERT_TRUE(until([&] { return kvtest::IsMenuShown(edit); }));
        kvtest::GtkTestApp::settleDisplay();
        ASSERT_TRUE(kvtest::PointAtMenuItem(edit, soundsItem));
        ASSERT_TRUE(until([&] { return kvtest::IsMenuShown(sounds); }));
        kvtest::GtkTestApp::settleDisplay();
        ClickMenuItem(sounds, item);
    }
};

struct NewSoundCase {
    const char* name;
    void (NewSoundE2e::*choose)(VorelLib&);
    // Sounds in the library before: a few, or more than the list shows, so that the list
    // scrolls to the new one (the menu bar is then the way to New Sound: a right click selects
    // the row under it, and the list's menu offers New Sound only while none is selected).
    int sounds;
};

void PrintTo(const NewSoundCase& c, std::ostream* out) {
    *out << c.name;
}

class NewSoundRoutes : public NewSoundE2e, public testing::WithParamInterface<NewSoundCase> {};

// New Sound, wherever the user chooses it, appends a sound and opens its name for typing: the
// name typed and Return name the new sound, and only it.
TEST_P(NewSoundRoutes, OpensTheNewSoundsNameForTyping) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::vector<std::string> names;
    for (int i = 0; i < GetParam().sounds; ++i)
        names.push_back("Sound " + std::to_string(i));
    run([&](VorelLib& window) {
        library(window, names);
        VoicesListView& list = *window.list();
        if (GetParam().sounds > 2)
            ASSERT_LT(list.visibleRows(), list.rows()) << "the rows do not fill the list";
        (this->*GetParam().choose)(window);
        const int added = int(names.size());
        ASSERT_TRUE(until([&] { return list.rows() == added + 1; }));
        // The menu has closed and its focus changes have all come back.
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        EXPECT_EQ(list.curSel(), added);
        EXPECT_TRUE(list.isEditing()) << "no name field opened";

        kvtest::TypeText("Warm Pad");
        kvtest::PressKey(XK_Return);
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        EXPECT_FALSE(list.isEditing());
        EXPECT_TRUE(list.isFocused()) << "the list did not get the focus back";
        names.push_back("Warm Pad");
        EXPECT_EQ(shownNames(window), names);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Menus, NewSoundRoutes,
    testing::Values(NewSoundCase{"ContextMenu", &NewSoundE2e::fromContextMenu, 2},
                    NewSoundCase{"MenuBar", &NewSoundE2e::fromMenuBar, 2},
                    NewSoundCase{"MenuBarInALongLibrary", &NewSoundE2e::fromMenuBar, 60}),
    [](const testing::TestParamInfo<NewSoundCase>& info) { return std::string(info.param.name); });

} // namespace
