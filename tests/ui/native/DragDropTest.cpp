/*
 * Checks what may be dropped and who receives it: first the rules for URI lists and text, then
 * offers put to a window, then a whole drag session. DropOperationFor() tells what a window would
 * do with an offer; PerformDrop() carries it out and returns whether it was taken. An internal
 * offer depends on ui::DragSourceWidget(), which is shared beyond a single test, and goes to that
 * widget. Journals of text lines show what arrived.
 */
#include "ui/dnd/DragDrop.h"

#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/dnd/DropRules.h"
#include "ui/windows/InputWidget.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using Paths = std::vector<std::string>;

// A list that yields no path gives nullopt, not an empty vector. Both line ends work, the case of
// the scheme does not matter, and escapes are decoded, so y%20z.wav becomes "y z.wav".
TEST(DropRules, AUriListGivesItsLocalFilesInOrder) {
    const struct {
        const char* list;
        std::optional<Paths> paths;
    } cases[] = {
        {"file:///home/a/x.mid\r\nfile:///home/a/y%20z.wav\r\n",
         Paths{"/home/a/x.mid", "/home/a/y z.wav"}},
        {"# a comment\nfile://localhost/tmp/a.mid\n", Paths{"/tmp/a.mid"}},
        {"FILE:///tmp/upper.mid", Paths{"/tmp/upper.mid"}},
        // Files elsewhere and other schemes are not local: the drop is refused.
        {"file://server/share/a.mid\r\n", std::nullopt},
        {"https://example.org/a.mid\r\n", std::nullopt},
        {"sftp://host/a.mid\r\nsmb://host/b.mid", std::nullopt},
        {"", std::nullopt},
        {"file:///", std::nullopt},
        // A broken or NUL escape names no path.
        {"file:///tmp/a%2", std::nullopt},
        {"file:///tmp/a%00b", std::nullopt},
        // Mixed: only the local ones are taken.
        {"https://example.org/a.mid\nfile:///tmp/b.mid\n", Paths{"/tmp/b.mid"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::LocalPathsOfUriList(c.list), c.paths) << c.list;
}

// Only the line feed becomes a bar: a carriage return before it stays, and a line feed at the end
// leaves a bar at the end.
TEST(DropRules, DroppedTextJoinsItsLinesWithABar) {
    EXPECT_EQ(ui::DroppedTextOnOneLine("one\ntwo"), "one|two");
    EXPECT_EQ(ui::DroppedTextOnOneLine("one\r\ntwo\n"), "one\r|two|");
    EXPECT_EQ(ui::DroppedTextOnOneLine("one"), "one");
}

// A window that journals what is dropped on it.
class DropWindow : public kvtest::TestWindow {
public:
    // The base class writes to the same journal, so opened files and dropped text appear in the
    // order they came.
    explicit DropWindow(kvtest::Journal journal) : kvtest::TestWindow("w", journal), m_j(journal) {}
    void onDropText(std::string_view text) override {
        m_j->push_back("w text " + std::string(text));
    }

private:
    kvtest::Journal m_j;
};

// A widget that journals the drag calls it gets and takes the drop when told to.
class DragWidget : public kvtest::InputWidget {
public:
    using InputWidget::InputWidget;
    void onDragMove(const DragEvent& e) override {
        journal->push_back("drag move " + std::to_string(e.x) + "," + std::to_string(e.y));
    }
    void onDragEnd() override { journal->push_back("drag end"); }
    // The answer goes back through e.handled, which can be set even on a const event, and
    // PerformDrop() returns it. The line written tells whether the event names this widget as its
    // source.
    void onDrop(const DropEvent& e) override {
        e.handled = takeDrop;
        journal->push_back(e.source.widget() == this ? "drop from me" : "drop");
    }
    kvtest::Journal journal = kvtest::NewJournal();
    bool takeDrop = true;
};

class DragDropTest : public testing::Test {
protected:
    // The drag source is not a member and would outlast the test. One left over could turn a later
    // test's internal offer from None into Move.
    ~DragDropTest() override { ui::DragSourceWidget() = ui::AnyWidget(); }
    Lines take() {
        Lines lines = *journal;
        journal->clear();
        return lines;
    }
    static ui::DropOffer Files(Paths paths) {
        // A new offer is internal until its kind is set.
        ui::DropOffer offer;
        offer.kind = ui::DropOffer::Files;
        offer.paths = std::move(paths);
        return offer;
    }
    static ui::DropOffer Text(std::string text) {
        ui::DropOffer offer;
        offer.kind = ui::DropOffer::Text;
        offer.text = std::move(text);
        return offer;
    }

    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
    DropWindow window{journal};
};

// The extension is compared with its case, so MID does not match mid. One accepted file is enough
// for the whole drop, and then x.wav is opened too. An empty set accepts no file.
TEST_F(DragDropTest, FilesAreOfferedACopyOnlyForAnExactlyAcceptedExtension) {
    window.setDragAcceptsExtensions({"mid"});
    EXPECT_EQ(ui::DropOperationFor(window, Files({"/a/x.MID"})), ui::DropOperation::None);
    EXPECT_FALSE(ui::PerformDrop(window, Files({"/a/x.MID"})));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(ui::DropOperationFor(window, Files({"/a/x.wav", "/a/y.mid"})),
              ui::DropOperation::Copy);
    EXPECT_TRUE(ui::PerformDrop(window, Files({"/a/x.wav", "/a/y.mid"})));
    EXPECT_EQ(take(), (Lines{"w open /a/x.wav", "w open /a/y.mid"}));
    window.setDragAcceptsExtensions({});
    EXPECT_EQ(ui::DropOperationFor(window, Files({"/a/y.mid"})), ui::DropOperation::None);
}

TEST_F(DragDropTest, TextIsTakenOnlyByAWindowThatAcceptsText) {
    EXPECT_FALSE(window.dragAcceptsText());
    EXPECT_EQ(ui::DropOperationFor(window, Text("a")), ui::DropOperation::None);
    EXPECT_FALSE(ui::PerformDrop(window, Text("a")));
    window.setDragAcceptsText(true);
    EXPECT_EQ(ui::DropOperationFor(window, Text("a")), ui::DropOperation::Copy);
    EXPECT_TRUE(ui::PerformDrop(window, Text("one\r\ntwo")));
    EXPECT_EQ(take(), (Lines{"w text one\r|two"}));
    // The enabled flag is only stored.
    window.setDragDropEnabled(true);
    EXPECT_TRUE(window.isDragDropEnabled());
}

// The drop is made on window, but the source lives in another window and still gets the drop
// itself. Without a source the offer is refused.
TEST_F(DragDropTest, AnInternalDropGoesToItsSourceWhoseAnswerDecides) {
    const ui::DropOffer internal;
    EXPECT_EQ(ui::DropOperationFor(window, internal), ui::DropOperation::None);
    EXPECT_FALSE(ui::PerformDrop(window, internal));
    kvtest::TestWindow other("other", journal);
    auto source = std::make_unique<DragWidget>(other, "src", journal, ui::Rect{0, 0, 50, 50});
    ui::DragSourceWidget() = ui::AnyWidget(source.get());
    EXPECT_EQ(ui::DropOperationFor(window, internal), ui::DropOperation::Move);
    EXPECT_TRUE(ui::PerformDrop(window, internal));
    // The source is asked again and refuses: its journal gets a second line although the drop
    // returns false.
    source->takeDrop = false;
    EXPECT_FALSE(ui::PerformDrop(window, internal));
    EXPECT_EQ(*source->journal, (Lines{"drop from me", "drop from me"}));
    // A source that dies is no longer the drag source.
    source.reset();
    EXPECT_EQ(ui::DropOperationFor(window, internal), ui::DropOperation::None);
}

// The items are stacked downwards, so three of 40 by 12 give an image of 40 by 36. The source
// stays set after doDrag() has returned and the session object is gone; it is cleared by the end
// of the drag.
TEST_F(DragDropTest, ADragSessionStacksItsItemsInOneImageAndItsEndClearsTheSource) {
    window.showWindow(true);
    auto widget = std::make_unique<DragWidget>(window, "src", journal, ui::Rect{10, 10, 50, 50});
    DragWidget* source = widget.get();
    window.priv().dragSource = source;
    {
        ui::DragSession session(ui::AnyWidget(source), ui::Size{40, 12});
        for (int i = 0; i < 3; ++i)
            session.addItem([](ui::Painter&, ui::Rect) {}, Color::fromRgb(1, 2, 3));
        EXPECT_EQ(session.imageSize(), (ui::Size{40, 36}));
        EXPECT_TRUE(session.doDrag({100, 100}, {4, 5}));
    }
    auto& drags = testApp.platform().backend(window).drags;
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].imageSize, (ui::Size{40, 36}));
    EXPECT_EQ(drags[0].offset, (ui::Point{4, 5}));
    EXPECT_EQ(ui::DragSourceWidget().widget(), source);
    // DragMoved() takes a screen position and the widget gets it in its own coordinates, so the
    // point made from 7,8 must come back as 7,8.
    const ui::Point inWidget = source->toScreen(ui::Point{7, 8});
    ui::DragMoved(inWidget);
    ui::DragEnded();
    EXPECT_EQ(*source->journal, (Lines{"drag move 7,8", "drag end"}));
    EXPECT_EQ(ui::DragSourceWidget().widget(), nullptr);
    EXPECT_EQ(window.priv().dragSource, nullptr);
    // After the end, an internal drag entering the window is refused.
    EXPECT_EQ(ui::DropOperationFor(window, ui::DropOffer{}), ui::DropOperation::None);
}

TEST_F(DragDropTest, ADragThatCannotStartLeavesNoSource) {
    window.showWindow(true);
    // Makes the backend refuse the drag. doDrag() must then clear the source itself, as no
    // DragEnded() follows here to do it.
    testApp.platform().backend(window).dragStarts = false;
    auto source = std::make_unique<DragWidget>(window, "src", journal, ui::Rect{10, 10, 50, 50});
    ui::DragSession session(ui::AnyWidget(source.get()), ui::Size{40, 12});
    session.addItem([](ui::Painter&, ui::Rect) {}, Color::fromRgb(1, 2, 3));
    EXPECT_FALSE(session.doDrag({100, 100}, {0, 0}));
    EXPECT_EQ(ui::DragSourceWidget().widget(), nullptr);
}

} // namespace
