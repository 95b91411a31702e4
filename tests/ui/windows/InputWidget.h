#pragma once

#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace kvtest {

// A mouse event at the client point with the button.
inline MouseEvent Mouse(int x, int y, int button = 1) {
    MouseEvent e;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A widget that writes every input event it gets into a journal under its name, mouse events
// with their widget coordinates. It handles the keys in handledKeys, accepts a drag when
// acceptDrag, and runs hook (once set) after journalling each event, so that a test can
// destroy widgets in the middle of a sequence.
class InputWidget : public ui::Widget {
public:
    InputWidget(ui::Window& window, std::string name, Journal journal, ui::Rect rect)
        : ui::Widget(window, name), m_journal(std::move(journal)) {
        setRect(rect);
    }

    void onMouseEnter() override { note("enter"); }
    void onMouseLeave() override { note("leave"); }
    void onMouseMove(const MouseEvent& e) override { note("move", e); }
    void onMouseDown(const MouseEvent& e) override { note("down", e); }
    void onMouseUp(const MouseEvent& e) override { note("up", e); }
    void onMouseDoubleClick(const MouseEvent& e) override { note("double", e); }
    void onMouseWheel(const MouseEvent& e) override { note("wheel " + std::to_string(e.delta), e); }
    void onContextMenu(const MouseEvent& e) override { note("menu", e); }
    void onDragBegin(const MouseEvent& e) override {
        e.handled = acceptDrag;
        note("drag", e);
    }
    void onKeyDown(const KeyEvent& e) override {
        e.handled = handledKeys.count(e.key) != 0;
        note("key " + Hex(e.key) + (e.repeat == 2 ? " repeat" : ""));
    }
    void onKeyUp(const KeyEvent& e) override { note("key up " + Hex(e.key)); }
    void onChar(const CharEvent& e) override { note(std::string("char ") + e.ch); }
    void onSetFocus() override { note("focus"); }
    void onKillFocus() override { note("focus lost"); }
    bool hasCursor() const override { return ownCursor; }

    std::set<int> handledKeys;
    bool acceptDrag = false;
    bool ownCursor = false;
    std::function<void()> hook;

    static std::string Hex(int code) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", code);
        return text;
    }

private:
    void note(const std::string& what) {
        m_journal->push_back(text() + " " + what);
        if (hook)
            hook();
    }
    void note(const std::string& what, const MouseEvent& e) {
        note(what + " " + std::to_string(e.x) + "," + std::to_string(e.y));
    }

    Journal m_journal;
};

// An InputWidget with a layout of its own: the widgets inside are its layout's children.
class InputBox : public InputWidget {
public:
    InputBox(ui::Window& window, std::string name, Journal journal)
        : InputWidget(window, std::move(name), std::move(journal), {}),
          layout(new ui::VLayout(this)) {}
    ui::BoxLayout* widgetLayout() const override { return layout; }
    ui::VLayout* layout;
};

} // namespace kvtest
