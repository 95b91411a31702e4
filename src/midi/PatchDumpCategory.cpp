#include "midi/MidiDevice.h"
#include "midi/PatchDump.h"

// The category texts come from the device's value tables, which no device offers yet: until
// then a category has no text and a text names no category.

std::string PatchDump::printCategory(bool /*alternative*/) const {
    return {};
}

void PatchDump::setCategoryText(const std::string& /*text*/, bool /*alternative*/) {}
