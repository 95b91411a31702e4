/*
 * Holds the text of the KV Editor manual as a fixed sequence of typed blocks and hands it out as a
 * read-only view. A title and an introduction come first, then each heading is followed by one
 * text block. The order of the array is the reading order, so a new section goes in as a heading
 * and its text together.
 */
#include "ManualGuides.h"

namespace {

// Neighbouring string literals join without a gap, so a line that breaks between words must end in
// a space: "looks for the " and "piano on its own" give "looks for the piano on its own". Menu
// names and keys are plain text here, so a renamed command has to be changed by hand.
const GuideBlock kGuide[] = {
    {GuideBlock::Title, "KV Editor"},
    {GuideBlock::Text, "KV Editor shows the sound that your KV stage piano plays now and lets you "
                       "change it while you play. Every change is sent to the piano at once."},
    {GuideBlock::Heading, "Connecting"},
    {GuideBlock::Text, "Connect the piano by USB or MIDI and start KV Editor. It looks for the "
                       "piano on its own; the status bar says when it is connected. If it is not "
                       "found, choose Setup > MIDI Setup... and pick the piano's ports, or Setup > "
                       "Autoconnect to search again."},
    {GuideBlock::Heading, "The window"},
    {GuideBlock::Text, "The Sound panel shows which memory the sound came from and its name. The "
                       "Common, Master EQ, Piano, E.Piano and Sub panels hold the sound's "
                       "settings. Moving a knob on the piano updates the panels; Receive (F5) "
                       "reads the whole sound again."},
    {GuideBlock::Heading, "Sound files"},
    {GuideBlock::Text,
     "Open... sends a .kvsound file to the piano. Save As... reads the sound from "
     "the piano and writes it to a file. Initialize starts over from a plain "
     "sound. A .kvsound file dropped on the window is opened."},
    {GuideBlock::Heading, "Storing"},
    {GuideBlock::Text, "Store (F6) keeps the sound in the memory it came from; Store to... "
                       "(Ctrl+F6) asks for the memory. Sound Names... in the Setup menu reads the "
                       "names of all 160 memories."},
    {GuideBlock::Heading, "Copy and paste"},
    {GuideBlock::Text, "Edit > Copy takes the Common settings, the Zones or one section of the "
                       "sound; select another sound and use Edit > Paste to put it there. A right "
                       "click on a panel's title offers the same for that panel."},
    {GuideBlock::Heading, "More"},
    {GuideBlock::Text, "View > System Settings... opens the piano's global settings, which are "
                       "kept when the dialog closes. View > Keyboard shows an on-screen keyboard. "
                       "KV Librarian can hand a sound to KV Editor with its Edit command."},
};

} // namespace

// The span takes its length from the array, so added blocks are included without a count to
// update. The array has static storage, so the view stays valid after the call and the caller
// frees nothing.
std::span<const GuideBlock> EditorGuide() {
    return kGuide;
}
