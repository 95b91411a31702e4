#include "ui_platform/GtkShownText.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"
#include "ui/widgets/Label.h"
#include "ui/windows/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A name another program wrote in Latin-1, with a tab and a line end in it.
const std::string kBytes = "Fl\xFCgel\tX\nY";
// What a place that shows one line shows of it.
const std::string kOneLine = "Fl\xC3\xBCgel X Y";

} // namespace

// Every place that hands a text to GTK hands it readable and on one line: GTK holds the text the
// user reads, and none of its libraries complains of the bytes.
TEST(GtkShownText, EachPlaceHandsGtkTheReadableTextOnOneLine) {
    kvtest::GtkTestApp testApp;
    kvtest::GtkComplaints complaints(kvtest::GtkComplaints::EveryDomain);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    ui::SetShownTitle(GTK_WINDOW(window), kBytes);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), kOneLine.c_str());
    gtk_widget_destroy(window);

    GtkTreeViewColumn* column = gtk_tree_view_column_new();
    g_object_ref_sink(column);
    ui::SetShownColumnTitle(column, kBytes);
    EXPECT_STREQ(gtk_tree_view_column_get_title(column), kOneLine.c_str());
    g_object_unref(column);

    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    ui::SetShownString(&value, kBytes);
    EXPECT_STREQ(g_value_get_string(&value), kOneLine.c_str());
    g_value_unset(&value);

    // A menu item's "&" marks its mnemonic, GTK's "_".
    for (bool checkable : {false, true}) {
        GtkWidget* item = ui::NewShownMenuItem("&" + kBytes, checkable);
        g_object_ref_sink(item);
        EXPECT_EQ(bool(GTK_IS_CHECK_MENU_ITEM(item)), checkable);
        EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), ("_" + kOneLine).c_str());
        ui::SetShownMenuLabel(GTK_MENU_ITEM(item), "&Z\xE9ro\r");
        EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "_Z\xC3\xA9ro ");
        gtk_widget_destroy(item);
        g_object_unref(item);
    }
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}

// The pointer rests on a control whose tip names a sound another program wrote in Latin-1: the
// tooltip GTK shows holds the readable text, its line ends kept, and none of GTK's libraries
// complains of the bytes. Once the control has no tip, the tooltip goes rather than showing
// empty.
TEST(GtkShownText, AToolTipShowsTheReadableTextWithItsLineEnds) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    kvtest::GtkComplaints complaints(kvtest::GtkComplaints::EveryDomain);
    ui::Label* label = nullptr;
    std::optional<std::string> shown;
    std::optional<std::string> afterwards = "not read";
    kvtest::RunWithWidget(
        testApp,
        [&](ui::Window& window) {
            label = new ui::Label("Grand", window);
            label->setTip("Uses:\nFl\xFCgel\nB\xFChne");
            return label;
        },
        [&](ui::Window& window) {
            const ui::Rect r = window.toScreen(label->rect());
            const ui::Point at{r.x + r.width / 2, r.y + r.height / 2};
            // Onto the control, then a step within it, as a hand comes to rest.
            kvtest::FakePointerMove(int(at.x), int(at.y));
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakePointerMove(int(at.x) + 1, int(at.y));
            kvtest::RunUntil(testApp,
                             [&] { return (shown = kvtest::ShownTooltipText()).has_value(); });

            GtkWidget* area = kvtest::FindWidget(GTK_WIDGET(ui::ToGtkWindow(window.windowId())),
                                                 gtk_widget_get_has_tooltip);
            ASSERT_NE(area, nullptr);
            // Connected after the window's own handler: called once that one left the query
            // unanswered.
            bool passedOn = false;
            const gulong handler = g_signal_connect(
                area, "query-tooltip",
                G_CALLBACK(+[](GtkWidget*, gint, gint, gboolean, GtkTooltip*, gpointer done) {
                    *static_cast<bool*>(done) = true;
                    return FALSE;
                }),
                &passedOn);
            label->setTip("");
            kvtest::FakePointerMove(int(at.x) + 2, int(at.y));
            kvtest::RunUntil(testApp, [&] { return passedOn && !kvtest::ShownTooltipText(); });
            afterwards = kvtest::ShownTooltipText();
            g_signal_handler_disconnect(area, handler);
        });
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(shown, std::optional<std::string>("Uses:\nFl\xC3\xBCgel\nB\xC3\xBChne"));
    EXPECT_EQ(afterwards, std::nullopt);
    EXPECT_EQ(complaints.count, 0) << Joined(complaints.messages);
}
