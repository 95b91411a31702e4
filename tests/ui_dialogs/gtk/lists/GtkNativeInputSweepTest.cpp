#include "ListDrags.h"
#include "ListWindows.h"
#include "ui/services/Screens.h"
#include "ui/widgets/NCalendarCtrl.h"
#include "ui/widgets/NEdit.h"
#include "ui/widgets/NTextEdit.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListCtrl.h"
#include "ui_dialogs/trees/NTreeView.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/services/GtkServices.h"

#include "support/gtk/GtkComplaints.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Every native event of a list, a tree and a field that the GTK layer turns into an operation of
// the control, made as a user makes it: the pointer and the keys through the X server's test
// extension, one row each. The controls stand away from their window's origin, beside each
// other on the window's control layer, as in the programs' windows.
namespace {

using Lines = std::vector<std::string>;

// The GTK widget inside the top (its window's) that is the control's native view; null for none.
GtkWidget* ViewOf(GtkWidget* top, const ui::NWidget& control) {
    if (ui::FindNWidget(reinterpret_cast<WidgetId__*>(top)) == &control)
        return top;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(top)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(top));
        for (GList* it = children; it != nullptr && found == nullptr; it = it->next)
            found = ViewOf(static_cast<GtkWidget*>(it->data), control);
        g_list_free(children);
    }
    return found;
}

std::string Joined(const std::vector<int>& rows) {
    std::string text;
    for (const int row : rows)
        text += (text.empty() ? "" : " ") + std::to_string(row);
    return text;
}

// A list of 100 rows, several selectable, that takes drops and journals what reaches it.
class SweepList : public NListCtrl {
public:
    SweepList(ui::Window& window, std::string name, Lines& journal)
        : NListCtrl(window), m_name(std::move(name)), m_journal(journal) {
        kvtest::FillList(*this, 100);
        setSelectionMode(2);
        setDragDropEnabled(true);
        doubleClicked.connect([this](int row, int column) {
            note("double click " + std::to_string(row) + " " + std::to_string(column));
        });
    }
    void onItemClicked(int row, int column) override {
        note("clicked " + std::to_string(row) + " " + std::to_string(column));
        NListCtrl::onItemClicked(row, column);
    }
    void onContextMenu(const MouseEvent&) override { note("menu with " + Joined(selectedRows())); }
    void onHeaderMenu() override { note("header menu"); }
    void onMouseDown(const MouseEvent& event) override {
        // The left and right buttons are the table's clicks and menus, journalled above.
        if (event.button != 1 && event.button != 2)
            note("button " + std::to_string(event.button));
        NListCtrl::onMouseDown(event);
    }
    void onDropCopy(int row, NListView* source) override {
        auto* from = dynamic_cast<SweepList*>(source);
        note("copy to " + std::to_string(row) + " from " +
             (from != nullptr ? from->m_name : "elsewhere"));
    }
    void onDropMove(int row) override { note("move to " + std::to_string(row)); }
    void onDropFiles(std::vector<std::string>&& paths) override {
        for (const std::string& path : paths)
            note("file " + path);
    }

private:
    void note(const std::string& line) { m_journal.push_back(m_name + " " + line); }

    std::string m_name;
    Lines& m_journal;
};

// A tree of the folders F (a, b) and H that journals the clicks on its rows.
class SweepTree : public NTreeView {
public:
    SweepTree(ui::Window& window, Lines& journal) : NTreeView(window), m_journal(journal) {
        Node* f = root.addItem("F", {});
        f->addItem("a", {});
        f->addItem("b", {});
        root.addItem("H", {});
        reloadModel();
        expand();
    }
    void onItemClicked(Node* node) override { m_journal.push_back("tree clicked " + node->label); }
    std::string selectedLabel() const {
        const Node* node = selectedItem();
        return node != nullptr ? node->label : "none";
    }

private:
    Lines& m_journal;
};

// The controls of a row's run: in the main window a field, a list ("first"), a tree, a calendar
// and a multi-line editor; in a second window below it a list ("second"). Each stands well away
// from its window's origin.
struct Scene {
    kvtest::GtkTestApp& testApp;
    ui::Window& window;
    SweepList& first;
    SweepList& second;
    SweepTree& tree;
    ui::NEdit& field;
    ui::NCalendarCtrl& calendar;
    ui::NTextEdit& text;
    Lines& journal;

    bool waitFor(const std::function<bool()>& done) const {
        return kvtest::RunUntil(testApp, done);
    }
    // The root-window point (where XTest puts the pointer) of a point of the main window's
    // client area.
    ui::Point rootPoint(ui::Point client) const {
        const ui::Point screen = window.toScreen(client);
        const GdkPoint origin = ui::ScreenOriginInRoot();
        return {screen.x + float(origin.x), screen.y + float(origin.y)};
    }
    // The middle of the tree's row (from the top, every row shown), 60 pixels in.
    ui::Point treeRow(int row) const {
        const ui::Rect frame = tree.rect();
        return rootPoint({frame.x + 60, frame.y + float(tree.rowHeight()) * (float(row) + 0.5f)});
    }
};

// Drags the selected rows of the list from one root-window point to another over the target
// list, and lets go once the target has answered there.
void DragRows(const Scene& scene, const SweepList& from, ui::Point start, const SweepList& to,
              ui::Point end) {
    kvtest::DragWatch drag(GTK_WIDGET(kvtest::TableOf(from)));
    kvtest::TargetWatch target(GTK_WIDGET(kvtest::TableOf(to)));
    const bool over = kvtest::StartDrag(scene.testApp, start, drag) &&
                      kvtest::DragOver(scene.testApp, end, target, drag);
    kvtest::FakeButton(1, false);
    EXPECT_TRUE(over) << "the drag never reached the target list";
    scene.waitFor([&] { return drag.ended; });
}

// A window of its own at the bottom of the screen, as another program's, whose middle a drag of
// one file starts from.
class FileDragSource {
public:
    explicit FileDragSource(const Scene& scene) : m_window(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
        gtk_window_set_default_size(GTK_WINDOW(m_window), 120, 60);
        gtk_window_move(GTK_WINDOW(m_window), 700, 880);
        m_source = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(m_window), m_source);
        const GtkTargetEntry files[] = {{const_cast<gchar*>("text/uri-list"), 0, 1}};
        gtk_drag_source_set(m_source, GDK_BUTTON1_MASK, files, 1, GDK_ACTION_COPY);
        g_signal_connect(m_source, "drag-data-get", G_CALLBACK(giveFile), nullptr);
        gtk_widget_show_all(m_window);
        scene.waitFor([&] {
            return gtk_widget_get_mapped(m_source) && gtk_widget_get_allocated_width(m_source) > 1;
        });
        kvtest::GtkTestApp::settleDisplay();
    }
    ~FileDragSource() { gtk_widget_destroy(m_window); }
    FileDragSource(const FileDragSource&) = delete;
    FileDragSource& operator=(const FileDragSource&) = delete;

    static constexpr const char* kFileUri = "file:///tmp/kv-sweep/Strings.kvl";
    GtkWidget* source() const { return m_source; }
    ui::Point middle() const {
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(m_window), &x, &y);
        return {float(x + 60), float(y + 30)};
    }

private:
    static void giveFile(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                         gpointer) {
        gchar* uris[] = {const_cast<gchar*>(kFileUri), nullptr};
        gtk_selection_data_set_uris(data, uris);
    }

    GtkWidget* m_window;
    GtkWidget* m_source = nullptr;
};

// One native event: the state it starts from, the user's gesture, the journal lines it gives
// (those that begin with one of the watched prefixes, in order) and the state it leaves.
struct SweepRow {
    const char* name;
    std::function<void(Scene&)> prepare;
    std::function<void(Scene&)> gesture;
    std::vector<std::string> watched;
    Lines journal;
    std::function<std::string(Scene&)> state;
    std::string wanted;
};

// The first list's sort: its column and direction and the header's arrow, and its selection.
std::string FirstSort(Scene& s) {
    const SweepList& list = s.first;
    std::string state = "unsorted";
    if (list.isSorted())
        state = std::to_string(list.sortColumn()) +
                (list.sortDir() == qv::Ascending ? " ascending" : " descending");
    GtkTreeViewColumn* column = gtk_tree_view_get_column(kvtest::TableOf(list), 0);
    if (gtk_tree_view_column_get_sort_indicator(column))
        state += gtk_tree_view_column_get_sort_order(column) == GTK_SORT_ASCENDING
                     ? ", ascending arrow"
                     : ", descending arrow";
    return state + ", selected: " + Joined(list.selectedRows());
}

// A failing row is named by its name, not by its bytes.
void PrintTo(const SweepRow& row, std::ostream* out) {
    *out << row.name;
}

std::string FirstSelection(Scene& s) {
    return Joined(s.first.selectedRows());
}

void SelectFirst(Scene& s, int row) {
    s.first.setCurSel(row, {});
}

void FocusFirstAt(Scene& s, int row) {
    s.first.setFocused();
    s.waitFor([&] { return s.first.isFocused(); });
    SelectFirst(s, row);
}

// The keyboard is in the tree, as when the user picked a folder, and the list has the row
// selected.
void FocusTreeSelectingFirst(Scene& s, int row) {
    s.tree.setFocused();
    s.waitFor([&] { return s.tree.isFocused(); });
    SelectFirst(s, row);
}

void FocusTreeOnF(Scene& s) {
    s.tree.setFocused();
    s.waitFor([&] { return s.tree.isFocused(); });
    s.tree.selectItem(s.tree.root.children.front().get());
    s.waitFor([&] { return s.tree.selectedLabel() == "F"; });
}

// One row per native event the GTK layer turns into an operation of the control; a header's
// click or menu takes its point from kvtest::TableHeaderOnScreen.
const SweepRow kRows[] = {
    // As the next row, on a list further from its window's origin.
    {"ListFarFromTheOriginClickSelectsTheRow",
     [](Scene& s) { s.second.setCurSel(1, {}); },
     [](Scene& s) { kvtest::ClickAt(kvtest::RootPointOfCell(s.second, 4, 0)); },
     {"second"},
     {"second clicked 4 0"},
     [](Scene& s) { return Joined(s.second.selectedRows()); },
     "4"},
    {"ListClickSelectsTheRowAndReportsTheClick",
     [](Scene& s) { SelectFirst(s, 1); },
     [](Scene& s) { kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 4, 0)); },
     {"first"},
     {"first clicked 4 0"},
     FirstSelection,
     "4"},
    {"ListDoubleClickReportsOneDoubleClickOnItsCell",
     [](Scene&) {},
     [](Scene& s) {
         const kvtest::LongDoubleClickTime longDoubleClicks;
         const ui::Point at = kvtest::RootPointOfCell(s.first, 5, 0);
         kvtest::ClickAt(at);
         kvtest::ClickAt(at);
         // Both presses are in once the second click is journalled.
         s.waitFor([&] {
             return std::count(s.journal.begin(), s.journal.end(), "first clicked 5 0") == 2;
         });
     },
     {"first double"},
     {"first double click 5 0"},
     FirstSelection,
     "5"},
    {"ListRightClickAsksForTheMenuWithItsRowSelected",
     [](Scene& s) { SelectFirst(s, 1); },
     [](Scene& s) { kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 6, 0), 3); },
     {"first"},
     {"first menu with 6"},
     FirstSelection,
     "6"},
    {"ListControlClickAddsARowToTheSelection",
     [](Scene& s) { FocusTreeSelectingFirst(s, 2); },
     [](Scene& s) { kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 4, 0), 1, XK_Control_L); },
     {"first"},
     {},
     FirstSelection,
     "2 4"},
    {"ListShiftClickExtendsTheSelection",
     [](Scene& s) { FocusTreeSelectingFirst(s, 2); },
     [](Scene& s) { kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 5, 0), 1, XK_Shift_L); },
     {"first menu", "first double"},
     {},
     FirstSelection,
     "2 3 4 5"},
    {"ListBackAndForwardButtonsReachTheList",
     [](Scene&) {},
     [](Scene& s) {
         kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 3, 0), 8);
         kvtest::ClickAt(kvtest::RootPointOfCell(s.first, 3, 0), 9);
     },
     {"first button"},
     {"first button 8", "first button 16"},
     FirstSelection,
     ""},
    {"ListWheelScrollsTheRows",
     [](Scene&) {},
     [](Scene& s) {
         const ui::Point at = kvtest::RootPointOfCell(s.first, 3, 0);
         kvtest::FakePointerMove(int(at.x), int(at.y));
         kvtest::GtkTestApp::settleDisplay();
         for (int i = 0; i < 3; ++i) {
             kvtest::FakeButton(5, true);
             kvtest::FakeButton(5, false);
         }
     },
     {"first"},
     {},
     [](Scene& s) { return std::string(s.first.topRow() > 0 ? "scrolled" : "top"); },
     "scrolled"},
    {"ListEndKeySelectsTheLastRow",
     [](Scene& s) { FocusFirstAt(s, 10); },
     [](Scene&) { kvtest::PressKey(XK_End); },
     {"first"},
     {},
     FirstSelection,
     "99"},
    {"ListDragInsideTheListMovesTheRows",
     [](Scene& s) { SelectFirst(s, 2); },
     [](Scene& s) {
         DragRows(s, s.first, kvtest::RootPointOfCell(s.first, 2, 0), s.first,
                  kvtest::RootPointOfCell(s.first, 7, 0, 2));
     },
     {"first move", "first copy", "second"},
     {"first move to 7"},
     FirstSelection,
     "2"},
    {"ListDragToAnotherListCopiesTheRows",
     [](Scene& s) { SelectFirst(s, 2); },
     [](Scene& s) {
         DragRows(s, s.first, kvtest::RootPointOfCell(s.first, 2, 0), s.second,
                  kvtest::RootPointOfCell(s.second, 5, 0, 2));
     },
     {"first move", "first copy", "second"},
     {"second copy to 5 from first"},
     FirstSelection,
     "2"},
    {"ListTakesAFileDroppedFromAnotherWindow",
     [](Scene& s) { s.first.setDragAcceptsExtensions({"kvl"}); },
     [](Scene& s) {
         const FileDragSource outside(s);
         kvtest::DragWatch drag(outside.source());
         kvtest::TargetWatch target(GTK_WIDGET(kvtest::TableOf(s.first)));
         const bool over =
             kvtest::StartDrag(s.testApp, outside.middle(), drag) &&
             kvtest::DragOver(s.testApp, kvtest::RootPointOfCell(s.first, 3, 0), target, drag);
         EXPECT_TRUE(over && target.action() == GDK_ACTION_COPY) << "the list never took the file";
         kvtest::FakeButton(1, false);
         s.waitFor([&] { return drag.ended; });
     },
     {"first file"},
     {"first file /tmp/kv-sweep/Strings.kvl"},
     [](Scene& s) { return std::string(s.first.isFocused() ? "focused" : "not"); },
     "focused"},
    {"TreeClickSelectsTheFolder",
     [](Scene&) {},
     [](Scene& s) { kvtest::ClickAt(s.treeRow(1)); },
     {"tree"},
     {"tree clicked a"},
     [](Scene& s) { return s.tree.selectedLabel(); },
     "a"},
    {"TreeDownKeySelectsTheNextFolder",
     FocusTreeOnF,
     [](Scene&) { kvtest::PressKey(XK_Down); },
     {"tree"},
     {},
     [](Scene& s) { return s.tree.selectedLabel(); },
     "a"},
    {"FieldClickTakesTheFocus",
     [](Scene& s) { FocusFirstAt(s, 0); },
     [](Scene& s) {
         const ui::Rect frame = s.field.rect();
         kvtest::ClickAt(s.rootPoint({frame.x + 20, frame.y + frame.height / 2}));
     },
     {"field"},
     {},
     [](Scene& s) { return std::string(s.field.isFocused() ? "focused" : "not"); },
     "focused"},
    {"FieldTypingChangesTheText",
     [](Scene& s) {
         s.field.setFocused();
         s.waitFor([&] { return s.field.isFocused(); });
     },
     [](Scene&) { kvtest::PressKey(XK_k); },
     {"field"},
     {"field text k"},
     [](Scene& s) { return s.field.text(); },
     "k"},
    {"MultiLineTypingChangesTheText",
     [](Scene& s) {
         s.text.setFocused();
         s.waitFor([&] { return s.text.isFocused(); });
     },
     [](Scene&) {
         kvtest::PressKey(XK_k);
         kvtest::PressKey(XK_Return);
     },
     {"text"},
     {"text k", "text k\n"},
     [](Scene& s) { return s.text.text(); },
     "k\n"},
    {"CalendarClickPicksADay",
     [](Scene& s) {
         s.calendar.setSelectedDate({1, 3, 2026});
     },
     [](Scene& s) {
         const ui::Rect frame = s.calendar.rect();
         kvtest::ClickAt(s.rootPoint({frame.x + frame.width / 2, frame.y + frame.height * 0.6f}));
     },
     {"calendar"},
     {"calendar changed"},
     [](Scene& s) {
         const Date picked = s.calendar.selectedDate();
         return picked.month == 3 && picked.year == 2026 && picked.day > 1 ? "another day of March"
                                                                           : "the first";
     },
     "another day of March"},
    {"ListHeaderClickSortsByTheColumn",
     [](Scene&) {},
     [](Scene& s) {
         kvtest::ClickAt(kvtest::TableHeaderOnScreen(s.first.viewportHandle(), 0, 30));
     },
     {"first"},
     {},
     FirstSort,
     "0 ascending, ascending arrow, selected: "},
    {"ListSecondHeaderClickTurnsTheOrder",
     [](Scene& s) {
         s.first.onColumnClicked(0);
         s.first.setCurSel(-1, {});
     },
     [](Scene& s) {
         kvtest::ClickAt(kvtest::TableHeaderOnScreen(s.first.viewportHandle(), 0, 30));
     },
     {"first"},
     {},
     FirstSort,
     "0 descending, descending arrow, selected: "},
    {"ListHeaderRightClickAsksForTheHeaderMenu",
     [](Scene&) {},
     [](Scene& s) {
         kvtest::ClickAt(kvtest::TableHeaderOnScreen(s.first.viewportHandle(), 0, 30), 3);
     },
     {"first"},
     {"first header menu"},
     FirstSort,
     "unsorted, selected: "},
    {"ListColumnEdgeDragResizesTheColumn",
     [](Scene&) {},
     [](Scene& s) {
         const ui::Point edge = kvtest::TableHeaderOnScreen(s.first.viewportHandle(), 0, -2);
         kvtest::FakePointerMove(int(edge.x), int(edge.y));
         kvtest::GtkTestApp::settleDisplay();
         kvtest::FakeButton(1, true);
         kvtest::GtkTestApp::settleDisplay();
         kvtest::FakePointerMove(int(edge.x) + 20, int(edge.y));
         kvtest::GtkTestApp::settleDisplay();
         kvtest::FakePointerMove(int(edge.x) + 40, int(edge.y));
         kvtest::GtkTestApp::settleDisplay();
         kvtest::FakeButton(1, false);
     },
     {"first"},
     {},
     [](Scene& s) { return std::string(s.first.columnWidth(0) >= 150 ? "wider" : "as it was"); },
     "wider"},
};

class GtkNativeInputSweepTest : public testing::TestWithParam<SweepRow> {
protected:
    void run(const SweepRow& row) {
        // A user's gesture makes GTK print nothing.
        kvtest::GtkComplaints complaints;
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            window.setClientSize(ui::Size{820, 360});
            // Placed by hand, outside any layout: the test owns them.
            auto field = std::make_unique<ui::NEdit>("", window);
            auto first = std::make_unique<SweepList>(window, "first", journal);
            auto tree = std::make_unique<SweepTree>(window, journal);
            auto calendar = std::make_unique<ui::NCalendarCtrl>(window);
            auto text = std::make_unique<ui::NTextEdit>(window);
            auto* other = new ui::Window();
            other->setAutoDelete();
            other->setWindowTitle("KV test second");
            other->setClientSize(ui::Size{620, 360});
            auto second = std::make_unique<SweepList>(*other, "second", journal);
            field->textChanged.connect(
                [this](std::string typed) { journal.push_back("field text " + typed); });
            text->textChanged.connect(
                [this](std::string typed) { journal.push_back("text " + typed); });
            calendar->changed.connect([this] { journal.push_back("calendar changed"); });
            show(*other, {20, 440}, {{second.get(), {260, 60, 300, 260}}});
            // The user works in the main window: it is shown last and active.
            show(window, {20, 20},
                 {{field.get(), {40, 20, 200, 24}},
                  {first.get(), {40, 60, 300, 260}},
                  {tree.get(), {380, 60, 180, 260}},
                  {calendar.get(), {580, 20, 220, 200}},
                  {text.get(), {580, 240, 220, 100}}});
            kvtest::RunUntil(testApp, [&] { return window.isWindowActivated(); });
            kvtest::GtkTestApp::settleDisplay();
            Scene scene{testApp, window, *first, *second, *tree, *field, *calendar, *text, journal};
            row.prepare(scene);
            testApp.drainQueue();
            journal.clear();
            row.gesture(scene);
            scene.waitFor([&] {
                return watched(row).size() >= row.journal.size() && row.state(scene) == row.wanted;
            });
            testApp.drainQueue();
            EXPECT_EQ(watched(row), row.journal) << testing::PrintToString(journal);
            EXPECT_EQ(row.state(scene), row.wanted);
            // A row that failed during a drag leaves no button held for the next one.
            if (HasFailure())
                kvtest::FakeButton(1, false);
            field.reset();
            first.reset();
            tree.reset();
            calendar.reset();
            text.reset();
            second.reset();
            other->closeWindow();
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
        std::string printed;
        for (const std::string& message : complaints.messages)
            printed += message + "\n";
        EXPECT_EQ(complaints.count, 0) << printed;
    }

    // Shows the window at the point with the controls at their frames, and waits until GTK has
    // laid them out there and the display has settled.
    void show(ui::Window& window, ui::Point at,
              const std::vector<std::pair<ui::NWidget*, ui::Rect>>& controls) {
        // Placed before the window shows, as a window's layout places its controls: a control
        // laid out at no size of its own would be given less than its scroll bars need.
        for (const auto& [control, frame] : controls)
            control->setRect(frame);
        window.showWindow(true);
        window.setWindowPos(at);
        kvtest::RunUntil(testApp, [&] {
            return window.clientSize().width > 0 && window.windowRect().x == at.x &&
                   window.windowRect().y == at.y;
        });
        for (const auto& [control, frame] : controls)
            control->setRect(frame);
        kvtest::RunUntil(testApp, [&] {
            return std::all_of(controls.begin(), controls.end(), [&](const auto& placed) {
                GtkWidget* view =
                    ViewOf(GTK_WIDGET(ui::ToGtkWindow(window.windowId())), *placed.first);
                if (view == nullptr)
                    return false;
                GtkAllocation box{};
                gtk_widget_get_allocation(view, &box);
                return gtk_widget_get_mapped(view) && box.width == int(placed.second.width) &&
                       box.height == int(placed.second.height);
            });
        });
        kvtest::GtkTestApp::settleDisplay();
    }
    // The journal lines the row watches.
    Lines watched(const SweepRow& row) const {
        Lines lines;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(lines),
                     [&](const std::string& line) {
                         return std::any_of(
                             row.watched.begin(), row.watched.end(),
                             [&](const std::string& prefix) { return line.starts_with(prefix); });
                     });
        return lines;
    }

    kvtest::GtkTestApp testApp{20000};
    Application& app = testApp.app();
    Lines journal;
};

TEST_P(GtkNativeInputSweepTest, TheUsersGestureReachesTheControl) {
    ASSERT_TRUE(kvtest::HasXTest());
    run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, GtkNativeInputSweepTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SweepRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
