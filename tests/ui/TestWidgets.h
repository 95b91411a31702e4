#pragma once

#include "ui/TestWindows.h"
#include "ui/painting/Painter.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace kvtest {

// A widget that writes what happens to it into a journal under its name; its draw fills its
// local rect, so that a recording painter shows where it was drawn.
class TestWidget : public ui::Widget {
public:
    TestWidget(ui::Window& window, std::string name, Journal journal)
        : ui::Widget(window, name), m_journal(std::move(journal)) {}
    ~TestWidget() override { note("deleted"); }

    void onShow(bool visible) override { note(visible ? "shown" : "hidden"); }
    void onResize(ui::Size size) override {
        note("resize " + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    }
    void onSetFocus() override { note("focus"); }
    void onKillFocus() override { note("focus lost"); }
    void onRescale() override { note("rescale"); }
    void onColorsChanged() override { note("colours"); }
    void draw(ui::Painter& painter, ui::Rect rect) override {
        note("draw");
        painter.fillRect(rect, Color::fromRgb(1, 2, 3));
    }
    float scaleUIX() const override { return scale > 0 ? scale : ui::Widget::scaleUIX(); }

    // A UI scale of the widget's own; 0: the window's.
    float scale = 0;

private:
    void note(const std::string& what) { m_journal->push_back(text() + " " + what); }

    Journal m_journal;
};

// A native control without a native view: it keeps the view's state in fields and journals
// what the layout and the window ask of it.
class FakeNWidget : public ui::NWidget {
public:
    FakeNWidget(ui::Window& window, std::string name, Journal journal)
        : ui::NWidget(window), m_name(std::move(name)), m_journal(std::move(journal)) {}
    ~FakeNWidget() override { note("deleted"); }

    ui::Rect frame;
    bool visible = true;
    bool enabled = true;

protected:
    void setViewFrame(ui::Rect rect) override { frame = rect; }
    void setViewVisible(bool v) override {
        visible = v;
        note(v ? "shown" : "hidden");
    }
    bool viewVisible() const override { return visible; }
    void setViewEnabled(bool e) override {
        enabled = e;
        note(e ? "enabled" : "disabled");
    }
    bool viewEnabled() const override { return enabled; }
    void focusView() override { note("focus"); }

private:
    void note(const std::string& what) { m_journal->push_back(m_name + " " + what); }

    std::string m_name;
    Journal m_journal;
};

} // namespace kvtest
