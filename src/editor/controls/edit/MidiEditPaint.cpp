#include "editor/controls/edit/MidiEdit.h"

void MidiEdit::draw(ui::Painter& /*painter*/, ui::Rect /*rect*/) {}

void MidiEdit::updateTooltip() {}
