/*
 * Turns category values into text and back through the device table that categorySection selects,
 * doing nothing without messages or a device.
 */
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

// The category texts are the names of the device's category tables.

std::string PatchDump::printCategory(bool alternative) const {
    MidiDevice* dev = device();
    if (empty() || !dev)
        return {};
    std::string text = dev->printData(category(alternative), categorySection(alternative));
    // The main category stands in for a missing alternative text; the second call passes false, so
    // it can't recurse again.
    if (alternative && text.empty())
        return printCategory(false);
    return text;
}

void PatchDump::setCategoryText(const std::string& text, bool alternative) {
    MidiDevice* dev = device();
    if (empty() || !dev)
        return;
    const int value = dev->getPrintedData(text, categorySection(alternative));
    // A text that gives -1 leaves the stored category unchanged.
    if (value != -1)
        setCategory(value, alternative);
}
