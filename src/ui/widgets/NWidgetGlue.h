#pragma once

#include "ui/input/Events.h"

namespace ui {

class NWidget;
class Window;

// What a native control's view hands to the toolkit, main thread only. Every function takes
// what it needs of the control before calling its handlers: a handler may destroy the control
// (the in-place editor does on Return, Enter and Escape), and the glue touches it no more then.

// A key press of the view: printable ASCII upper-cased, to the control's onKeyDown; a key the
// control neither handles nor keeps (its behaviour flags) goes on to the control's window. True
// when the key was handled; false lets the view act on it itself.
bool NWidget_onKeyDown(NWidget* control, int key);
// The same for a release, without the upper-casing.
bool NWidget_onKeyUp(NWidget* control, int key);
// Marks the event keep-local when the control keeps that key.
void NWidget_eatupKeyboardMessage(NWidget* control, const KeyEvent& event);
// A press on the view, in the view's coordinates: a left double click to onMouseDoubleClick,
// anything else to onMouseDown; unhandled, to the widgets of the control's layout ancestors
// from the nearest. True when handled; false lets the view act on it.
bool NWidget_onMouseDown(NWidget* control, const MouseEvent& event, int clickCount);
// The view gained the keyboard focus: the toolkit focus ends, the control gets onSetFocus and
// its focus signal, the application's pop-up is hidden (unless the window is one) and the
// window is repainted.
void NWidget_onFocusIn(NWidget* control);
// The view lost the keyboard focus: onKillFocus and the focus signal, or onDestroy for a
// control that is destroyed on focus loss.
void NWidget_onFocusOut(NWidget* control);
// The window is taken down: each of its controls gets onDestroy.
void NWidget_destroyControlsOf(Window* window);

} // namespace ui
