#include "ui_platform/native/GtkListView.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include "ListWindows.h"
#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/ui/ListColumnBounds.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<int>;

// A list control that counts its paintings and journals its clicks and menus.
class CountingList : public NListCtrl {
public:
    using NListCtrl::NListCtrl;
    void onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) override {
        ++cellsPainted;
        lastPaintedRow = std::max(lastPaintedRow, row);
        NListCtrl::onDrawItem(painter, rect, row, column);
    }
    void drawRowBackground(ui::Painter& painter, ui::Rect rect, int row) override {
        ++backgroundsPainted;
        NListCtrl::drawRowBackground(painter, rect, row);
    }
    void onItemClicked(int row, int column) override {
        journal.push_back("clicked " + std::to_string(row) + " " + std::to_string(column));
    }
    void onContextMenu(const MouseEvent&) override {
        journal.push_back("menu selected " + std::to_string(selectedRowsCount()));
    }
    void onHeaderMenu() override { journal.push_back("header menu"); }
    std::string itemTip(int, int) const override { return tip; }
    ui::GtkListView& gtk() { return dynamic_cast<ui::GtkListView&>(table()); }

    int cellsPainted = 0;
    int backgroundsPainted = 0;
    int lastPaintedRow = -1;
    std::vector<std::string> journal;
    std::string tip; // every cell's
};

class GtkListViewTest : public testing::Test {
protected:
    // Runs the scenario in a shown, active window whose layout is one list of 100 rows in two
    // columns.
    void run(const std::function<void(ui::Window&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            list = new CountingList(window);
            list->addColumn("Name", 120, false);
            list->addColumn("Size", 60, false);
            for (int i = 0; i < 100; ++i) {
                list->appendItem("item " + std::to_string(i));
                list->setItemText(i, 1, std::to_string(1000 - i));
                list->setItemValue(i, 1, 1000 - i);
            }
            list->updateContents(true, true);
            window.setWindowLayout(new ui::VLayout(&window));
            window.windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated() && window.clientSize().width > 0; });
            window.updateLayout();
            list->setRect({0, 0, window.clientSize().width, window.clientSize().height});
            // GTK lays the table out at its next frame.
            GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
            waitFor([&] {
                return gtk_widget_get_allocated_height(tree) >= int(list->rect().height) - 1;
            });
            kvtest::GtkTestApp::settleDisplay();
            scenario(window);
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool waitFor(const std::function<bool()>& done) {
        AppRunModal([&] { return !done() && !testApp.timedOut(); });
        return done();
    }
    // Paints what is pending.
    void paint() {
        GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
        gtk_widget_queue_draw(tree);
        waitFor([&] {
            const int before = list->cellsPainted;
            kvtest::GtkTestApp::settleDisplay();
            if (GdkWindow* window = gtk_widget_get_window(tree)) {
                G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                gdk_window_process_updates(window, TRUE);
                G_GNUC_END_IGNORE_DEPRECATIONS
            }
            return list->cellsPainted > before;
        });
    }
    // Runs until the table's window has drawn a frame begun after the call: whatever the table
    // left to its next frame (a scroll among it) is done.
    void nextFrame() {
        testApp.runUntilNextFrame(reinterpret_cast<WidgetId__*>(list->gtk().treeView()));
    }
    // The screen point of a cell's centre.
    ui::Point screenPointOf(int row, int column) {
        const ui::Rect cell = list->itemRect(row, column);
        GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(tree), &originX, &originY);
        GtkAllocation allocation;
        gtk_widget_get_allocation(tree, &allocation);
        // A tree view without a window of its own is drawn in its parent's.
        if (!gtk_widget_get_has_window(tree)) {
            originX += allocation.x;
            originY += allocation.y;
        }
        return {float(originX) + cell.x + cell.width / 2,
                float(originY) + cell.y + cell.height / 2};
    }
    // The screen point of the centre of a column's header button.
    ui::Point headerCentre(int column) {
        return kvtest::TableHeaderOnScreen(reinterpret_cast<WidgetId__*>(list->gtk().treeView()),
                                           column);
    }
    void clickAt(ui::Point p, unsigned button) {
        kvtest::FakePointerMove(int(p.x), int(p.y));
        kvtest::FakeButton(button, true);
        kvtest::FakeButton(button, false);
    }
    // A left click with the modifier key (an X keysym) held.
    void clickWith(unsigned long modifier, ui::Point p) {
        kvtest::FakeKey(modifier, true);
        clickAt(p, 1);
        kvtest::FakeKey(modifier, false);
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    CountingList* list = nullptr;
};

TEST_F(GtkListViewTest, TheListPaintsOnlyTheVisibleRowsThroughTheModel) {
    run([&](ui::Window&) {
        paint();
        EXPECT_GT(list->cellsPainted, 0);
        EXPECT_GT(list->backgroundsPainted, 0);
        EXPECT_LT(list->lastPaintedRow, 40) << "rows below the view are not painted";
        EXPECT_EQ(list->columnCount(), 2);
        EXPECT_EQ(list->columnWidth(0), list->modelColumnWidth(0));
        EXPECT_EQ(list->topRow(), 0);
        EXPECT_GE(list->visibleRows(), 5);
        const ui::Rect cell = list->itemRect(2, 1);
        EXPECT_EQ(cell.x, list->columnWidth(0));
        EXPECT_EQ(cell.height, list->modelRowHeight());
        const auto [row, column] = list->itemAt({cell.x + 5, cell.y + 5});
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 1);
    });
}

TEST_F(GtkListViewTest, SelectionOperationsReachTheTableAndNoticeOnce) {
    run([&](ui::Window&) {
        int notices = 0;
        list->selChanged.connect([&] { ++notices; });
        list->setSelectionMode(2);
        list->setCurSel(3, {1, 2});
        EXPECT_EQ(list->selectedRows(), (Rows{1, 2, 3}));
        EXPECT_EQ(list->curSel(), 3);
        EXPECT_TRUE(list->isRowSelected(2));
        EXPECT_TRUE(waitFor([&] { return notices > 0; }));
        EXPECT_EQ(notices, 1);
        list->deselectRow(2);
        EXPECT_EQ(list->selectedRows(), (Rows{1, 3}));
        list->selectAll();
        EXPECT_EQ(list->selectedRowsCount(), 100);
        list->setCurSel(-1, {});
        EXPECT_EQ(list->curSel(), -1);
        list->setCurSel(90, {});
        EXPECT_TRUE(waitFor([&] { return list->topRow() > 50; }))
            << "the row is scrolled into view";
    });
}

TEST_F(GtkListViewTest, HeaderClicksSortAndShowTheArrow) {
    run([&](ui::Window&) {
        GtkTreeViewColumn* size = gtk_tree_view_get_column(list->gtk().treeView(), 1);
        gtk_tree_view_column_clicked(size);
        EXPECT_EQ(list->itemText(0, 1), "901");
        EXPECT_TRUE(gtk_tree_view_column_get_sort_indicator(size));
        EXPECT_EQ(gtk_tree_view_column_get_sort_order(size), GTK_SORT_ASCENDING);
        gtk_tree_view_column_clicked(size);
        EXPECT_EQ(gtk_tree_view_column_get_sort_order(size), GTK_SORT_DESCENDING);
        EXPECT_EQ(list->itemText(0, 1), "1000");
        gtk_tree_view_column_clicked(size);
        EXPECT_FALSE(gtk_tree_view_column_get_sort_indicator(size));
        EXPECT_EQ(list->itemText(0, 0), "item 0");
    });
}

// The pointer on a header, as a user clicks it: the first click sorts ascending, the next one
// descending, the third one puts the rows back in their own order; the arrow shows the order. A
// right click asks for the header's menu, not the rows'.
// The same holds once the columns were made again and the list moved on the shown window, as
// a list showing another folder beside a folder tree is.
TEST_F(GtkListViewTest, XClicksOnAHeaderSortAndShowTheArrow) {
    ASSERT_TRUE(kvtest::HasXTest());
    struct Step {
        const char* firstSize;
        bool arrow;
        GtkSortType order;
    };
    const Step steps[] = {
        {"901", true, GTK_SORT_ASCENDING},
        {"1000", true, GTK_SORT_DESCENDING},
        {"1000", false, GTK_SORT_ASCENDING},
    };
    run([&](ui::Window& window) {
        for (const bool movedWhileShown : {false, true}) {
            SCOPED_TRACE(movedWhileShown ? "moved while shown" : "placed first");
            if (movedWhileShown) {
                list->updateContents(true, true);
                list->setRect(
                    {40, 50, window.clientSize().width - 40, window.clientSize().height - 50});
                // The header's place on the screen is known once GTK has moved it there: the
                // list's outer view (its scroller) laid out where it was put, and drawn since.
                GtkWidget* scroller = gtk_widget_get_parent(GTK_WIDGET(list->gtk().treeView()));
                testApp.runUntilLaidOut(reinterpret_cast<WidgetId__*>(scroller), list->rect());
            }
            paint();
            GtkTreeViewColumn* size = gtk_tree_view_get_column(list->gtk().treeView(), 1);
            const ui::Point centre = headerCentre(1);
            kvtest::FakePointerMove(int(centre.x), int(centre.y));
            kvtest::GtkTestApp::settleDisplay();
            for (const Step& step : steps) {
                SCOPED_TRACE(step.firstSize);
                const bool arrowBefore = gtk_tree_view_column_get_sort_indicator(size) != FALSE;
                const GtkSortType orderBefore = gtk_tree_view_column_get_sort_order(size);
                clickAt(centre, 1);
                ASSERT_TRUE(waitFor([&] {
                    return (gtk_tree_view_column_get_sort_indicator(size) != FALSE) !=
                               arrowBefore ||
                           gtk_tree_view_column_get_sort_order(size) != orderBefore;
                })) << "the click did not reach the header";
                EXPECT_EQ(gtk_tree_view_column_get_sort_indicator(size) != FALSE, step.arrow);
                if (step.arrow)
                    EXPECT_EQ(gtk_tree_view_column_get_sort_order(size), step.order);
                EXPECT_EQ(list->itemText(0, 1), step.firstSize);
            }
            EXPECT_EQ(list->itemText(0, 0), "item 0");
            EXPECT_EQ(list->selectedRows(), Rows{}) << "a click on a header selects no row";
            list->journal.clear();
            clickAt(centre, 3);
            ASSERT_TRUE(waitFor([&] { return !list->journal.empty(); }));
            EXPECT_EQ(list->journal, std::vector<std::string>{"header menu"});
        }
    });
}

// Focus reaching a list that has no current row selects none: not when its window is shown,
// not when it is given the focus, not when a click on its header gives it the focus. (A list
// of one selected row takes its row over: a search dialog's list would write the row's value.)
TEST_F(GtkListViewTest, TheFocusReachingAListSelectsNoRow) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        EXPECT_EQ(list->selectedRows(), Rows{}) << "once the window is shown";
        for (const int mode : {1, 2}) {
            SCOPED_TRACE(mode);
            list->setSelectionMode(mode);
            // A new model: no row current, none selected, the focus elsewhere.
            list->updateContents(true, true);
            // Laid out again: the view knows which rows it shows.
            ASSERT_TRUE(waitFor([&] {
                kvtest::GtkTestApp::settleDisplay();
                return gtk_tree_view_get_visible_range(list->gtk().treeView(), nullptr, nullptr) !=
                       FALSE;
            }));
            list->setFocused();
            ASSERT_TRUE(waitFor([&] { return list->isFocused(); }));
            kvtest::GtkTestApp::settleDisplay();
            EXPECT_EQ(list->selectedRows(), Rows{}) << "once given the focus";
        }
    });
}

TEST_F(GtkListViewTest, AColumnWithoutHeaderTextIsHidden) {
    run([&](ui::Window&) {
        NListCtrl& ctrl = *list;
        ctrl.addColumn("", 60, false);
        ctrl.resizeColumns(300);
        EXPECT_FALSE(
            gtk_tree_view_column_get_visible(gtk_tree_view_get_column(list->gtk().treeView(), 2)));
    });
}

TEST_F(GtkListViewTest, ClicksArePostedAfterTheReleaseAndRightClicksSelectTheirRow) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        paint();
        clickAt(screenPointOf(4, 0), 1);
        ASSERT_TRUE(waitFor([&] { return !list->journal.empty(); }));
        EXPECT_EQ(list->journal.front(), "clicked 4 0");
        EXPECT_EQ(list->selectedRows(), Rows{4});
        list->journal.clear();
        clickAt(screenPointOf(6, 1), 3);
        ASSERT_TRUE(waitFor([&] { return !list->journal.empty(); }));
        EXPECT_EQ(list->journal.front(), "menu selected 1");
        EXPECT_EQ(list->selectedRows(), Rows{6});
    });
}

// Only the right button asks for the context menu; Control and Shift keep their table meaning.
TEST_F(GtkListViewTest, ControlClickTogglesARowAndShiftClickExtendsTheSelection) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        list->setSelectionMode(2);
        paint();
        auto menus = [&] {
            return std::count_if(list->journal.begin(), list->journal.end(),
                                 [](const std::string& e) { return e.starts_with("menu"); });
        };
        clickAt(screenPointOf(2, 0), 1);
        ASSERT_TRUE(waitFor([&] { return list->selectedRows() == Rows{2}; }));
        struct Step {
            unsigned long modifier;
            int row;
            Rows selected;
        };
        const Step steps[] = {
            {XK_Shift_L, 4, {2, 3, 4}},
            {XK_Control_L, 3, {2, 4}},
            {XK_Control_L, 7, {2, 4, 7}},
            {XK_Control_L, 2, {4, 7}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.row);
            const Rows before = list->selectedRows();
            // The point is read once the previous click has had all its effects on the view.
            nextFrame();
            clickWith(step.modifier, screenPointOf(step.row, 0));
            // The click either changes the selection or raises a menu.
            ASSERT_TRUE(waitFor([&] { return list->selectedRows() != before || menus() > 0; }));
            EXPECT_EQ(list->selectedRows(), step.selected);
            EXPECT_EQ(menus(), 0);
        }
    });
}

// A click on the row that the view shows only in part, with or without a modifier, scrolls the
// view just enough to show that row whole: the row stays under the pointer, where the user (and
// the next click) expects it.
TEST_F(GtkListViewTest, AClickOnARowShownInPartScrollsJustEnoughToShowItWhole) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        list->setSelectionMode(2);
        GtkWidget* tree = GTK_WIDGET(list->gtk().treeView());
        GtkAdjustment* scroll = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree));
        const unsigned long modifiers[] = {0, XK_Control_L, XK_Shift_L};
        for (int i = 0; i < 3; ++i) {
            const unsigned long modifier = modifiers[i];
            SCOPED_TRACE(modifier);
            list->deselectAll();
            gtk_adjustment_set_value(scroll, 0);
            nextFrame();
            ASSERT_EQ(gtk_adjustment_get_value(scroll), 0);
            // The row below the whole ones runs past the bottom of the view.
            const int row = list->visibleRows();
            const ui::Rect cell = list->itemRect(row, 0);
            const float bottom = float(gtk_widget_get_allocated_height(tree));
            ASSERT_LT(cell.y, bottom);
            ASSERT_GT(cell.y + cell.height, bottom);
            // Halfway down its shown part, in the table's and in the screen's coordinates; each
            // click further right, so that no two make a double click.
            const ui::Point point{cell.x + cell.width * float(i + 1) / 4, (cell.y + bottom) / 2};
            ui::Point screen = screenPointOf(row, 0);
            screen.x += point.x - (cell.x + cell.width / 2);
            screen.y += point.y - (cell.y + cell.height / 2);
            if (modifier == 0)
                clickAt(screen, 1);
            else
                clickWith(modifier, screen);
            ASSERT_TRUE(waitFor([&] { return list->isRowSelected(row); }));
            nextFrame();
            EXPECT_EQ(list->itemAt(point).first, row) << "the row stays under the pointer";
            const ui::Rect shown = list->itemRect(row, 0);
            EXPECT_LE(shown.y + shown.height, bottom) << "the row is shown whole";
        }
    });
}

// Down onto the row the view shows only in part at its bottom, and Up onto the one at its top,
// scroll the view just enough to show that row whole, as a click on it does: the rows do not
// jump under the user's eyes.
TEST_F(GtkListViewTest, AnArrowKeyOntoARowShownInPartScrollsJustEnoughToShowItWhole) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        GtkTreeView* tree = list->gtk().treeView();
        GtkAdjustment* scroll = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree));
        // A row's place in the rows' window: above 0 or past its height it is hidden.
        const auto placeOf = [&](int row) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
            GdkRectangle area;
            gtk_tree_view_get_background_area(tree, path, nullptr, &area);
            gtk_tree_path_free(path);
            return area;
        };
        const int height = gdk_window_get_height(gtk_tree_view_get_bin_window(tree));
        const int rowHeight = placeOf(0).height;
        const int whole = list->visibleRows();
        struct Step {
            const char* key;
            unsigned long keysym;
            double scrolled;
            int from;
            int to;
        };
        const Step steps[] = {
            {"Down", XK_Down, 0, whole - 1, whole},
            {"Up", XK_Up, rowHeight * 2.5, 3, 2},
        };
        list->setFocused();
        ASSERT_TRUE(waitFor([&] { return list->isFocused(); }));
        for (const Step& step : steps) {
            SCOPED_TRACE(step.key);
            gtk_adjustment_set_value(scroll, step.scrolled);
            list->setCurSel(step.from, {});
            nextFrame();
            ASSERT_EQ(gtk_adjustment_get_value(scroll), step.scrolled);
            const GdkRectangle before = placeOf(step.to);
            ASSERT_TRUE(before.y < 0 || before.y + before.height > height)
                << "the row is shown in part";
            kvtest::FakeKey(step.keysym, true);
            kvtest::FakeKey(step.keysym, false);
            ASSERT_TRUE(waitFor([&] { return list->curSel() == step.to; }));
            nextFrame();
            const GdkRectangle after = placeOf(step.to);
            EXPECT_GE(after.y, 0) << "the row is shown whole";
            EXPECT_LE(after.y + after.height, height) << "the row is shown whole";
            EXPECT_LT(std::abs(gtk_adjustment_get_value(scroll) - step.scrolled), rowHeight)
                << "the view scrolls by less than a row";
        }
    });
}

// The lines of the table's rows, counted from the top of its rows area, on which the first
// column shows its text: ink that differs from the row's own background at the column's right
// end. The table is drawn into an image as it shows now.
std::vector<int> TextLines(GtkTreeView* tree, int columnWidth) {
    GtkWidget* widget = GTK_WIDGET(tree);
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    int top = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(tree, 0, 0, nullptr, &top);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Clear of the rounded ends of the row backgrounds and of the column's edge.
    const int margin = 8;
    std::vector<int> lines;
    for (int y = top; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(data + y * stride);
        const uint32_t background = line[columnWidth - margin / 2];
        for (int x = margin; x < columnWidth - margin; ++x) {
            if (line[x] != background) {
                lines.push_back(y - top);
                break;
            }
        }
    }
    cairo_surface_destroy(surface);
    return lines;
}

// The lines as runs, "3-9 24-30", for reading.
std::string Runs(const std::vector<int>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = i;
        while (i + 1 < lines.size() && lines[i + 1] == lines[i] + 1)
            ++i;
        text += (text.empty() ? "" : " ") + std::to_string(lines[first]) + "-" +
                std::to_string(lines[i]);
    }
    return text;
}

// A list scrolled by part of a row shows every row where it lies, the one cut by the top of the
// list as much of it as shows and the rows below where they were, only higher by the scroll:
// the texts move up with their rows, none lower than its place.
TEST_F(GtkListViewTest, AListScrolledByPartOfARowShowsEveryRowAtItsPlace) {
    run([&](ui::Window&) {
        GtkTreeView* tree = list->gtk().treeView();
        GtkAdjustment* scroll = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree));
        const int rowsHeight = list->gtk().viewportHeight();
        const int column = list->columnWidth(0);
        nextFrame();
        const std::vector<int> unscrolled = TextLines(tree, column);
        const int rowHeight = list->modelRowHeight();
        // Unscrolled, every whole row in view, the first among them, shows its text in its band.
        for (int row = 0; (row + 1) * rowHeight <= rowsHeight; ++row) {
            const int top = row * rowHeight;
            EXPECT_TRUE(
                std::any_of(unscrolled.begin(), unscrolled.end(),
                            [&](int line) { return line >= top && line < top + rowHeight; }))
                << "row " << row << " among " << Runs(unscrolled);
        }
        for (const int by : {rowHeight / 2, rowHeight / 3, rowHeight + rowHeight / 2}) {
            SCOPED_TRACE(testing::Message() << "scrolled by " << by);
            gtk_adjustment_set_value(scroll, by);
            nextFrame();
            ASSERT_EQ(gtk_adjustment_get_value(scroll), by);
            std::vector<int> expected;
            for (const int line : unscrolled)
                if (line >= by && line - by < rowsHeight - by)
                    expected.push_back(line - by);
            std::vector<int> shown;
            for (const int line : TextLines(tree, column))
                if (line < rowsHeight - by)
                    shown.push_back(line);
            EXPECT_EQ(Runs(shown), Runs(expected));
        }
    });
}

TEST_F(GtkListViewTest, AShortWidthListTakesTheDefaultAndIndexesOutsideTheColumnsDoNothing) {
    run([&](ui::Window&) {
        kvtest::ExpectColumnBoundsKept(list->gtk(),
                                       int(float(ui::kDefaultColumnUnits) * list->scaleUIX()));
        // Back to the model's own columns before anything is painted again.
        list->updateContents(true, false);
    });
}

// The X path of a double click: two real presses on a cell reach the list once, as a double
// click on that cell. The pointer has settled on the cell before the presses, and GDK's
// double-click time is long while they are made, so that a slow machine cannot split them into
// two single clicks.
TEST_F(GtkListViewTest, TwoPressesUnderXReachTheListAsOneDoubleClickOnTheirCell) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::vector<std::string> doubleClicks;
    run([&](ui::Window&) {
        const qv::scoped_connection connection =
            list->doubleClicked.connect([&](int row, int column) {
                doubleClicks.push_back(std::to_string(row) + " " + std::to_string(column));
            });
        paint();
        const ui::Point p = screenPointOf(5, 1);
        kvtest::FakePointerMove(int(p.x), int(p.y));
        kvtest::GtkTestApp::settleDisplay();
        const kvtest::LongDoubleClickTime longDoubleClicks;
        for (int i = 0; i < 2; ++i) {
            kvtest::FakeButton(1, true);
            kvtest::FakeButton(1, false);
        }
        ASSERT_TRUE(waitFor([&] { return !doubleClicks.empty(); }));
        // Both clicks are in too, so a second double click would be in by now.
        ASSERT_TRUE(waitFor([&] { return list->journal.size() >= 2; }));
        EXPECT_EQ(list->selectedRows(), Rows{5});
    });
    EXPECT_EQ(doubleClicks, std::vector<std::string>{"5 1"});
}

// The pointer rests on a cell whose tip names sounds another program wrote in Latin-1 (a sound
// list's "Used by:" tip): the tooltip GTK shows holds the readable text, its line ends kept, and
// none of GTK's libraries complains of the bytes.
TEST_F(GtkListViewTest, ACellsToolTipShowsTheReadableTextWithItsLineEnds) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkComplaints complaints(kvtest::GtkComplaints::EveryDomain);
    std::optional<std::string> shown;
    run([&](ui::Window&) {
        list->tip = "Used by:\nFl\xFCgel\nB\xFChne";
        paint();
        const ui::Point p = screenPointOf(5, 0);
        // Onto the cell, then a step within it, as a hand comes to rest.
        kvtest::FakePointerMove(int(p.x), int(p.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakePointerMove(int(p.x) + 1, int(p.y));
        waitFor([&] { return (shown = kvtest::ShownTooltipText()).has_value(); });
    });
    EXPECT_EQ(shown, std::optional<std::string>("Used by:\nFl\xC3\xBCgel\nB\xC3\xBChne"));
    EXPECT_EQ(complaints.count, 0) << testing::PrintToString(complaints.messages);
}

TEST_F(GtkListViewTest, APlainClickOnOneOfSeveralSelectedRowsOfADragListSelectsItAlone) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        list->setSelectionMode(2);
        list->setDragDropEnabled(true);
        list->setCurSel(4, {2, 3});
        paint();
        clickAt(screenPointOf(3, 0), 1);
        ASSERT_TRUE(waitFor([&] { return !list->journal.empty(); }));
        EXPECT_EQ(list->journal.front(), "clicked 3 0");
        EXPECT_EQ(list->selectedRows(), Rows{3});
        EXPECT_EQ(list->curSel(), 3);
    });
}

TEST_F(GtkListViewTest, EndAndHomeKeysMoveTheSelectionThroughTheModel) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        list->setFocused();
        ASSERT_TRUE(waitFor([&] { return list->isFocused(); }));
        list->setCurSel(10, {});
        kvtest::FakeKey(XK_End, true);
        kvtest::FakeKey(XK_End, false);
        ASSERT_TRUE(waitFor([&] { return list->curSel() == 99; }));
        EXPECT_EQ(list->selectedRows(), Rows{99});
        kvtest::FakeKey(XK_Up, true);
        kvtest::FakeKey(XK_Up, false);
        ASSERT_TRUE(waitFor([&] { return list->curSel() == 98; }))
            << "Up and Down are the table's own";
        kvtest::FakeKey(XK_Home, true);
        kvtest::FakeKey(XK_Home, false);
        ASSERT_TRUE(waitFor([&] { return list->curSel() == 0; }));
    });
}

// The rows read afresh and a cell edited at once, as a new item is named: GTK lays the table
// out again at its next frame, at the same size, and a row below the view is scrolled to first.
// The editor stays open over its cell, which stays where it was when the editor opened. A new
// size of the list still ends the editing.
TEST_F(GtkListViewTest, AnEditorOpenedOnRowsReadAfreshStaysOpenAndClosesWhenTheListResizes) {
    for (const int row : {2, 100}) {
        SCOPED_TRACE(row);
        run([&](ui::Window&) {
            list->appendItem("item 100");
            list->updateContents(true, false);
            list->beginEdit(row, 0, -1);
            ASSERT_TRUE(list->isEditing());
            const ui::Rect cell = list->itemRect(row, 0);
            nextFrame();
            EXPECT_TRUE(list->isEditing()) << "the table's new layout closed the editor";
            EXPECT_EQ(list->itemRect(row, 0), cell);
            EXPECT_GE(cell.y, 0);
            EXPECT_LE(cell.y + cell.height, list->rect().height) << "the row is not in view";

            ui::Rect smaller = list->rect();
            smaller.height -= 40;
            list->setRect(smaller);
            EXPECT_TRUE(waitFor([&] { return !list->isEditing(); }));
        });
    }
}

TEST_F(GtkListViewTest, ARightClickOnTheHeaderAsksForTheHeaderMenu) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](ui::Window&) {
        paint();
        clickAt(headerCentre(1), 3);
        ASSERT_TRUE(waitFor([&] { return !list->journal.empty(); }));
        EXPECT_EQ(list->journal, std::vector<std::string>{"header menu"});
        EXPECT_FALSE(gtk_tree_view_column_get_sort_indicator(
            gtk_tree_view_get_column(list->gtk().treeView(), 1)))
            << "a right click does not sort";
    });
}

} // namespace
