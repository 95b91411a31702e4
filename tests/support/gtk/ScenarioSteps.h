#pragma once

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/app/AppOperations.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui_platform/GtkHandles.h"

#include <X11/keysym.h>
#include <functional>
#include <string>

namespace kvtest {

// Runs the loop until done() or the watchdog fires; done()'s last answer.
inline bool RunUntil(const GtkTestApp& testApp, const std::function<bool()>& done) {
    AppRunModal([&] { return !done() && !testApp.timedOut(); });
    return done();
}

// Presses and releases the key through XTest, with the modifier held when one is given.
inline void PressKey(unsigned long keysym, unsigned long modifier = 0) {
    if (modifier != 0)
        FakeKey(modifier, true);
    FakeKey(keysym, true);
    FakeKey(keysym, false);
    if (modifier != 0)
        FakeKey(modifier, false);
}

// Types the text key by key through XTest, as a user does: letters (an upper-case one with Shift
// held), digits, spaces, '.', '-' and '/'.
inline void TypeText(const std::string& text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            PressKey(static_cast<unsigned long>(c - 'A' + 'a'), XK_Shift_L);
        else
            // The X keysyms of these characters are their own codes.
            PressKey(static_cast<unsigned char>(c));
    }
}

// Moves the pointer to the screen point and clicks the button there (1 left, 3 right, 8 and 9
// back and forward) through XTest, with the modifier (an X keysym) held when one is given,
// letting the display settle after each step.
inline void ClickAt(ui::Point at, unsigned button = 1, unsigned long modifier = 0) {
    FakePointerMove(int(at.x), int(at.y));
    GtkTestApp::settleDisplay();
    if (modifier != 0)
        FakeKey(modifier, true);
    FakeButton(button, true);
    GtkTestApp::settleDisplay();
    FakeButton(button, false);
    if (modifier != 0)
        FakeKey(modifier, false);
    GtkTestApp::settleDisplay();
}

// Runs the application with the scenario in a shown, active window whose layout holds the widget
// that make builds, 22 units high; the window closes after the scenario.
inline void RunWithWidget(GtkTestApp& testApp, const std::function<ui::Widget*(ui::Window&)>& make,
                          const std::function<void(ui::Window&)>& scenario) {
    Application& app = testApp.app();
    app.setDelegate(std::make_unique<ScenarioDelegate>([&](ui::Window& window) {
        ui::Widget* widget = make(window);
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addFixed(new ui::WidgetItem(widget), 22);
        // Laid out before the window shows, as a program's window is: a native control placed
        // later stands at its layer's corner until GTK's next layout, and takes the pointer
        // there.
        const ui::Size size = window.clientSize();
        window.rootLayout()->resize(size);
        window.showWindow(true);
        // The window may be shown at another size first, its own coming later: a point read
        // before then would be left behind when the layout follows.
        RunUntil(testApp,
                 [&] { return window.isWindowActivated() && window.clientSize() == size; });
        window.rootLayout()->resize(window.clientSize());
        // GTK places the native controls at the frames the layout gave them in its next frame's
        // layout; until then one may still stand where it was, over the point a click aims at.
        testApp.runUntilNextFrame(
            reinterpret_cast<WidgetId__*>(GTK_WIDGET(ui::ToGtkWindow(window.windowId()))));
        GtkTestApp::settleDisplay();
        scenario(window);
        window.closeWindow();
    }));
    app.exec();
}

} // namespace kvtest
