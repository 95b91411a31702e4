#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/commands/MruMenu.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/menus/GtkMenuBackend.h"
#include "ui_platform/menus/GtkMenuItems.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

constexpr int kSave = 1, kAuto = 2, kWeird = 3, kHidden = 4;

// A main window with a File menu (Save, a separator, a checked Auto, a label with an underscore
// and a literal "&", a separator, a hidden command) and a Help menu; it journals its commands.
class MenuWindow : public ui::Window {
public:
    MenuWindow() {
        addCommand(kSave, "&Save", "Ctrl+S");
        ui::Command* autoCommand = addCommand(kAuto, "&Auto");
        autoCommand->checkable = autoCommand->checked = true;
        addCommand(kWeird, "Under_score && &More");
        addCommand(kHidden, "Hidden")->visible = false;
        file = addMenu("&File");
        for (int id : {kSave, 0, kAuto, kWeird})
            file->addCommand(*this, id);
        file->addSeparator();
        file->addCommand(*this, kHidden);
        help = addMenu("&Help");
    }
    void onCommand(int id) override { commands.push_back("command " + std::to_string(id)); }

    ui::Menu* file;
    ui::Menu* help;
    Lines commands;
};

class GtkMenusTest : public testing::Test {
protected:
    void run(std::function<void(MenuWindow&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>(
            [this, scenario](ui::Window& window) {
                auto& menuWindow = static_cast<MenuWindow&>(window);
                runNestedUntil([&] { return window.isWindowActivated(); });
                scenario(menuWindow);
                window.closeWindow();
            },
            [] { return new MenuWindow(); }));
        app.exec();
        ASSERT_FALSE(testApp.timedOut());
        // A user opens every menu without GTK complaining.
        EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
    }
    bool runNestedUntil(const std::function<bool()>& done) { return testApp.runNestedUntil(done); }
    void drainQueue() { testApp.drainQueue(); }
    static ui::GtkMenuBackend& native(ui::Menu& menu) { return *ui::GtkMenuBackend::of(menu); }
    // The alpha of each pixel a drawn item paints at the size it asks for.
    static std::vector<unsigned char> PaintedItem(GtkWidget* item) {
        GtkWidget* area = gtk_bin_get_child(GTK_BIN(item));
        int w = 0, h = 0;
        gtk_widget_get_size_request(area, &w, &h);
        int minimum = 0, natural = 0;
        gtk_widget_get_preferred_width(area, &minimum, &natural);
        gtk_widget_get_preferred_height(area, &minimum, &natural);
        GtkAllocation allocation{0, 0, w, h};
        gtk_widget_size_allocate(area, &allocation);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        gboolean handled = FALSE;
        g_signal_emit_by_name(area, "draw", cr, &handled);
        EXPECT_TRUE(handled);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        std::vector<unsigned char> alpha;
        for (int i = 3; i < cairo_image_surface_get_stride(surface) * h; i += 4)
            alpha.push_back(data[i]);
        cairo_surface_destroy(surface);
        return alpha;
    }
    static std::vector<GtkWidget*> children(GtkWidget* container) {
        std::vector<GtkWidget*> list;
        GList* all = gtk_container_get_children(GTK_CONTAINER(container));
        for (GList* it = all; it != nullptr; it = it->next)
            list.push_back(GTK_WIDGET(it->data));
        g_list_free(all);
        return list;
    }

    kvtest::GtkComplaints complaints;
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

TEST_F(GtkMenusTest, AMainWindowShowsItsMenuBarAboveTheClientArea) {
    run([&](MenuWindow& window) {
        GtkMenuBar* bar = native(*window.mainMenu()).menuBar();
        ASSERT_NE(bar, nullptr);
        GtkWidget* box = gtk_bin_get_child(GTK_BIN(ui::ToGtkWindow(window.windowId())));
        EXPECT_EQ(children(box).front(), GTK_WIDGET(bar));
        EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(bar)));
        const auto barItems = children(GTK_WIDGET(bar));
        ASSERT_EQ(barItems.size(), 2u);
        EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(barItems[0])), "_File");
        EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(barItems[1])), "_Help");
        EXPECT_EQ(gtk_menu_item_get_submenu(GTK_MENU_ITEM(barItems[0])),
                  GTK_WIDGET(native(*window.file).gtkMenu()));
        // The client area keeps the size the program asked for below the bar.
        EXPECT_TRUE(runNestedUntil([&] { return window.clientSize() == ui::Size{320, 200}; }));
    });
}

TEST_F(GtkMenusTest, ItemsShowLabelsAcceleratorsAndStatesAndFollowTheirCommands) {
    run([&](MenuWindow& window) {
        ui::GtkMenuBackend& file = native(*window.file);
        GtkWidget* save = file.itemWidget(0);
        GtkWidget* autoItem = file.itemWidget(2);
        EXPECT_EQ(ui::ItemLabel(save), "_Save");
        EXPECT_EQ(ui::ItemLabel(file.itemWidget(3)), "Under__score & _More");
        EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(file.itemWidget(1)));
        EXPECT_FALSE(gtk_widget_get_visible(file.itemWidget(5)));
        guint key = 0;
        GdkModifierType mods{};
        gtk_accel_label_get_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(save))), &key, &mods);
        EXPECT_EQ(key, guint(GDK_KEY_s));
        EXPECT_EQ(mods, GDK_CONTROL_MASK);
        ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(autoItem));
        EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(autoItem)));

        // Changes reach the items at once, without a rebuild, and post nothing.
        window.disableCommand(kSave);
        window.command(kAuto)->setChecked(false);
        window.showCommand(kHidden);
        window.command(kWeird)->setText("Renamed");
        EXPECT_FALSE(gtk_widget_get_sensitive(save));
        EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(autoItem)));
        EXPECT_TRUE(gtk_widget_get_visible(file.itemWidget(5)));
        EXPECT_EQ(ui::ItemLabel(file.itemWidget(3)), "Renamed");
        drainQueue();
        EXPECT_TRUE(window.commands.empty());
    });
}

TEST_F(GtkMenusTest, AboutEndsTheHelpMenuAndQuitTheFileMenu) {
    run([&](MenuWindow& window) {
        const auto& about = native(*window.help).extraItems();
        const auto& quit = native(*window.file).extraItems();
        ASSERT_EQ(about.size(), 2u);
        ASSERT_EQ(quit.size(), 2u);
        EXPECT_EQ(ui::ItemLabel(about[1]), "About " + app.name());
        EXPECT_EQ(ui::ItemLabel(quit[1]), "Quit " + app.name());
        EXPECT_EQ(children(GTK_WIDGET(native(*window.file).gtkMenu())).back(), quit[1]);
    });
}

TEST_F(GtkMenusTest, OpeningAMenuOfTheBarRebuildsItAndHidesRedundantSeparators) {
    run([&](MenuWindow& window) {
        GtkWidget* bar = GTK_WIDGET(native(*window.mainMenu()).menuBar());
        window.command(kAuto)->visible = false;
        window.command(kWeird)->visible = false;
        ASSERT_TRUE(kvtest::SelectBarMenu(window, 0));
        ui::GtkMenuBackend& file = native(*window.file);
        EXPECT_TRUE(
            runNestedUntil([&] { return gtk_widget_get_visible(GTK_WIDGET(file.gtkMenu())); }));
        // Save, then only separators and hidden commands: the separators go.
        EXPECT_FALSE(gtk_widget_get_visible(file.itemWidget(2)));
        EXPECT_FALSE(gtk_widget_get_visible(file.itemWidget(1)));
        EXPECT_FALSE(gtk_widget_get_visible(file.itemWidget(4)));
        EXPECT_TRUE(gtk_widget_get_visible(file.itemWidget(0)));
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
    });
}

// The window rebuilds its menu bar when it becomes active, which a click on the bar of a window
// whose floating dialog holds the focus does while the menu it opens is on the screen: that
// menu keeps its items, every one of them whole on the screen.
TEST_F(GtkMenusTest, AMenuOnTheScreenKeepsItsItemsWhenTheBarIsRebuilt) {
    run([&](MenuWindow& window) {
        GtkWidget* bar = GTK_WIDGET(native(*window.mainMenu()).menuBar());
        ASSERT_TRUE(kvtest::SelectBarMenu(window, 0));
        EXPECT_TRUE(runNestedUntil([&] {
            return kvtest::IsMenuShown(*window.file) &&
                   kvtest::EntriesOffScreen(*window.file).empty();
        }));
        GtkWidget* save = native(*window.file).itemWidget(0);
        window.populateMenu();
        kvtest::GtkTestApp::settleDisplay();
        EXPECT_EQ(native(*window.file).itemWidget(0), save);
        EXPECT_EQ(kvtest::EntriesOffScreen(*window.file), Lines{});
        gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
    });
}

TEST_F(GtkMenusTest, AMenuBarChoiceRunsFromTheQueueAfterTheMenuReturned) {
    run([&](MenuWindow& window) {
        gtk_menu_item_activate(GTK_MENU_ITEM(native(*window.file).itemWidget(0)));
        EXPECT_TRUE(window.commands.empty());
        drainQueue();
        EXPECT_EQ(window.commands, Lines{"command 1"});
        // Activating a check item chooses its command; its check follows the command only.
        GtkWidget* autoItem = native(*window.file).itemWidget(2);
        gtk_menu_item_activate(GTK_MENU_ITEM(autoItem));
        EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(autoItem)));
        drainQueue();
        EXPECT_EQ(window.commands, (Lines{"command 1", "command 2"}));
    });
}

TEST_F(GtkMenusTest, AnAcceleratorTypedInTheWindowRunsItsCommand) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](MenuWindow& window) {
        kvtest::FakeKey(XK_Control_L, true);
        kvtest::FakeKey(XK_s, true);
        kvtest::FakeKey(XK_s, false);
        kvtest::FakeKey(XK_Control_L, false);
        // Another test's window on the display may hold the focus for a moment: the watchdog
        // bounds the wait.
        EXPECT_TRUE(runNestedUntil([&] { return !window.commands.empty(); }));
        EXPECT_EQ(window.commands, Lines{"command 1"});
    });
}

// Activates the item at the index of the menu once it has popped up.
void ChooseWhenOpen(Application& app, ui::Menu& menu, int index) {
    app.post([&menu, index] {
        ui::GtkMenuBackend& native = *ui::GtkMenuBackend::of(menu);
        if (index < 0)
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(native.gtkMenu()));
        else
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(native.gtkMenu()),
                                         native.itemWidget(size_t(index)), TRUE);
    });
}

TEST_F(GtkMenusTest, APopUpReturnsTheChosenCommandWithoutRunningIt) {
    run([&](MenuWindow& window) {
        ui::Menu popup;
        ui::Command* first = popup.addCommand("First");
        ui::Command* second = popup.addCommand("Second");
        second->checkable = second->checked = true;
        popup.addCommand("Sized")->setSuffix("12 KB");
        int triggered = 0;
        window.connect(second->triggered, [&triggered] { ++triggered; });
        const ui::Point at = window.toScreen(ui::Point{40, 40});

        ChooseWhenOpen(app, popup, 1);
        EXPECT_EQ(popup.exec(at), second);
        // The checked entry opens over the point: the menu lies above it by the entries before.
        EXPECT_GT(native(popup).positioningOffset(), 0);
        ChooseWhenOpen(app, popup, -1);
        EXPECT_EQ(popup.exec(at), nullptr);
        second->setChecked(false);
        ChooseWhenOpen(app, popup, 0);
        EXPECT_EQ(popup.exec(std::nullopt), first);
        EXPECT_EQ(native(popup).positioningOffset(), 0);
        drainQueue();
        EXPECT_EQ(triggered, 0);
        EXPECT_TRUE(window.commands.empty());
    });
}

// A pop-up, like a menu of the bar, shows a separator only between items: none before the
// first, after the last or next to another.
TEST_F(GtkMenusTest, APopUpHidesRedundantSeparators) {
    run([&](MenuWindow& window) {
        ui::Menu popup;
        popup.addSeparator();
        popup.addCommand("First");
        popup.addSeparator();
        popup.addSeparator();
        popup.addCommand("Second");
        popup.addSeparator();
        std::vector<bool> shown;
        app.post([&] {
            ui::GtkMenuBackend& open = native(popup);
            for (size_t i = 0; i < popup.items().size(); ++i)
                shown.push_back(gtk_widget_get_visible(open.itemWidget(i)));
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(open.gtkMenu()));
        });
        EXPECT_EQ(popup.exec(window.toScreen(ui::Point{40, 40})), nullptr);
        EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, true, false}));
    });
}

// A pop-up whose entries change while it is open closes rather than show them cut off; it shows
// them all, each whole on the screen, when it opens again.
TEST_F(GtkMenusTest, APopUpWhoseEntriesChangeWhileOpenClosesAndShowsThemWhenReopened) {
    run([&](MenuWindow& window) {
        ui::Menu popup;
        popup.addCommand("First");
        const ui::Point at = window.toScreen(ui::Point{40, 40});
        bool stayedOpen = true;
        app.post([&] {
            for (const char* text : {"Second", "Third", "Fourth", "Fifth", "Sixth"})
                popup.addCommand(text);
            popup.populate();
            stayedOpen = kvtest::IsMenuShown(popup);
            if (stayedOpen)
                gtk_menu_shell_deactivate(GTK_MENU_SHELL(native(popup).gtkMenu()));
        });
        EXPECT_EQ(popup.exec(at), nullptr);
        EXPECT_FALSE(stayedOpen);

        Lines shown, off;
        app.post([&] {
            runNestedUntil([&] { return kvtest::EntriesOffScreen(popup).empty(); });
            shown = kvtest::ShownMenuItems(popup);
            off = kvtest::EntriesOffScreen(popup);
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(native(popup).gtkMenu()));
        });
        EXPECT_EQ(popup.exec(at), nullptr);
        EXPECT_EQ(shown, (Lines{"First", "Second", "Third", "Fourth", "Fifth", "Sixth"}));
        EXPECT_EQ(off, Lines{});
    });
}

// A sub-menu whose entries are all hidden (an empty recent-files list) opens with one entry that
// says so and cannot be chosen; the entry goes once an entry of the menu shows.
TEST_F(GtkMenusTest, ASubMenuWithoutEntriesShowsOneDisabledEntryUntilOneShows) {
    run([&](MenuWindow& window) {
        ui::Menu popup;
        ui::Menu* recent = popup.addMenu("Recent");
        ui::Command* first = recent->addCommand("First");
        recent->addSeparator();
        recent->addCommand("Second")->setVisible(false);
        first->setVisible(false);
        Lines shown, disabled, off;
        app.post([&] {
            // The pointer goes to the sub-menu's title, as a user's does.
            runNestedUntil([&] { return kvtest::EntriesOffScreen(popup).empty(); });
            kvtest::PointAtMenuItem(popup, 0);
            runNestedUntil([&] {
                return kvtest::IsMenuShown(*recent) && kvtest::EntriesOffScreen(*recent).empty();
            });
            shown = kvtest::ShownMenuItems(*recent);
            disabled = kvtest::ShownDisabledMenuItems(*recent);
            off = kvtest::EntriesOffScreen(*recent);
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(native(popup).gtkMenu()));
        });
        EXPECT_EQ(popup.exec(window.toScreen(ui::Point{40, 40})), nullptr);
        EXPECT_EQ(shown, Lines{"(Empty)"});
        EXPECT_EQ(disabled, Lines{"(Empty)"});
        EXPECT_EQ(off, Lines{});

        first->setVisible(true);
        EXPECT_EQ(kvtest::ShownMenuItems(*recent), Lines{"First"});
    });
}

TEST_F(GtkMenusTest, ACheckedSubMenuTitleShowsACheckAndItsSubMenuIsBuiltWithIt) {
    run([&](MenuWindow&) {
        ui::Menu menu;
        ui::Menu* folder = menu.addMenu("&Folder");
        folder->command()->checkable = folder->command()->checked = true;
        folder->addCommand("Inside");
        menu.populate();
        GtkWidget* item = native(menu).itemWidget(0);
        ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(item));
        EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
        EXPECT_EQ(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)),
                  GTK_WIDGET(native(*folder).gtkMenu()));
        EXPECT_EQ(ui::ItemLabel(native(*folder).itemWidget(0)), "Inside");
        // A rebuild keeps the sub-menu alive: it belongs to its own menu.
        menu.populate();
        EXPECT_EQ(gtk_menu_item_get_submenu(GTK_MENU_ITEM(native(menu).itemWidget(0))),
                  GTK_WIDGET(native(*folder).gtkMenu()));
    });
}

TEST_F(GtkMenusTest, DrawnItemsShareOneWidthAndPaint) {
    run([&](MenuWindow&) {
        ui::Menu menu;
        menu.addCommand("Short")->setSuffix("1 KB");
        menu.addCommand("A much longer label")->setSuffix("100 KB");
        menu.addCommand("Plain");
        menu.populate();
        ui::GtkMenuBackend& native = GtkMenusTest::native(menu);
        GtkWidget* first = gtk_bin_get_child(GTK_BIN(native.itemWidget(0)));
        GtkWidget* second = gtk_bin_get_child(GTK_BIN(native.itemWidget(1)));
        ASSERT_TRUE(GTK_IS_DRAWING_AREA(first));
        int w1 = 0, w2 = 0, h1 = 0, h2 = 0;
        gtk_widget_get_size_request(first, &w1, &h1);
        gtk_widget_get_size_request(second, &w2, &h2);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(w1, ui::CustomItemTextWidth("A much longer label") +
                          ui::CustomItemTextWidth("100 KB") + 24 + 28);
        EXPECT_EQ(h1, ui::CustomItemHeight());
        EXPECT_FALSE(GTK_IS_DRAWING_AREA(gtk_bin_get_child(GTK_BIN(native.itemWidget(2)))));

        const std::vector<unsigned char> pixels = PaintedItem(native.itemWidget(1));
        EXPECT_TRUE(std::ranges::any_of(pixels, [](unsigned char a) { return a != 0; }));
    });
}

// A recent file whose name another program wrote in Latin-1 (as an old archive unpacks it)
// shows that name readable: drawn beside its size, or as the label GTK holds when the list
// shows no sizes. GTK is never handed the raw bytes (run() fails on its complaint).
TEST_F(GtkMenusTest, ARecentFileNamedInLatin1ShowsItsNameReadable) {
    run([&](MenuWindow&) {
        const auto size = [](const std::string&) { return std::optional<uint64_t>(7137); };
        ui::MruFileMenu latin1(4, "Latin1", size, 10000);
        latin1.addItem("/tmp/Fl\xFCgel.slibkv");
        ui::MruFileMenu readable(4, "Readable", size, 10000);
        readable.addItem("/tmp/Fl\xC3\xBCgel.slibkv");
        ASSERT_EQ(latin1.items()[0]->command()->suffix, "6.97 KB");
        GtkWidget* shown = native(latin1).itemWidget(0);
        GtkWidget* expected = native(readable).itemWidget(0);
        int w1 = 0, w2 = 0, h = 0;
        gtk_widget_get_size_request(gtk_bin_get_child(GTK_BIN(shown)), &w1, &h);
        gtk_widget_get_size_request(gtk_bin_get_child(GTK_BIN(expected)), &w2, &h);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(w1, ui::CustomItemTextWidth("/tmp/Fl\xC3\xBCgel.slibkv") +
                          ui::CustomItemTextWidth("6.97 KB") + 24 + 28);
        EXPECT_TRUE(PaintedItem(shown) == PaintedItem(expected));
        // The stored entry keeps its bytes: choosing it opens that file.
        EXPECT_EQ(ui::CommandDataText(latin1.items()[0]->command()->data), "/tmp/Fl\xFCgel.slibkv");

        ui::MruMenu plain(4, "Plain");
        plain.addItem("Fl\xFCgel.slibkv");
        EXPECT_EQ(ui::ItemLabel(native(plain).itemWidget(0)), "Fl\xC3\xBCgel.slibkv");
    });
}

// A drawn item shows one line: a line end or a tab another program left in a name (or its
// suffix) shows as a space, measured as drawn, and hides nothing after it.
TEST_F(GtkMenusTest, ADrawnItemShowsALineEndOrATabAsASpace) {
    run([&](MenuWindow&) {
        ui::Menu controls;
        controls.addCommand("Warm\nPad\tTwo")->setSuffix("1\tKB");
        controls.populate();
        ui::Menu spaces;
        spaces.addCommand("Warm Pad Two")->setSuffix("1 KB");
        spaces.populate();
        GtkWidget* shown = native(controls).itemWidget(0);
        GtkWidget* expected = native(spaces).itemWidget(0);
        int w1 = 0, w2 = 0, h = 0;
        gtk_widget_get_size_request(gtk_bin_get_child(GTK_BIN(shown)), &w1, &h);
        gtk_widget_get_size_request(gtk_bin_get_child(GTK_BIN(expected)), &w2, &h);
        EXPECT_EQ(w1, w2);
        EXPECT_TRUE(PaintedItem(shown) == PaintedItem(expected));
    });
}

} // namespace
