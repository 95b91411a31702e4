// The mouse, the wheel and the keys of the edit control.
#include "editor/controls/edit/MidiEdit.h"

void MidiEdit::dropDown() {}
void MidiEdit::asyncDropDown() {}
void MidiEdit::syncDropDown() {}
void MidiEdit::arrowOrDropDown(ui::Point) {}
void MidiEdit::startWaiting() {}
void MidiEdit::stopWaiting() {}
void MidiEdit::stopDragging() {}
void MidiEdit::onTextEntry() {}
void MidiEdit::tapTempo() {}
void MidiEdit::onMouseDown(const MouseEvent&) {}
void MidiEdit::onMouseMove(const MouseEvent&) {}
void MidiEdit::onMouseUp(const MouseEvent&) {}
void MidiEdit::onMouseDoubleClick(const MouseEvent&) {}
void MidiEdit::onMouseWheel(const MouseEvent&) {}
void MidiEdit::onKeyDown(const KeyEvent&) {}
void MidiEdit::onChar(const CharEvent&) {}
void MidiEdit::onKillFocus() {}
