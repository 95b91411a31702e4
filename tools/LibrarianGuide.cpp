/*
 * Supplies the text of KV Librarian's guide as a fixed table of title, heading and text blocks,
 * and hands it out as a read-only view. kv-make-manual asks for that view when its first argument
 * is "librarian", takes the PDF's title from the first block and typesets the blocks in table
 * order. The table's order is therefore the reading order, and no layout is stored here: line
 * breaks, page breaks, sizes and weights come from the typesetter.
 */
#include "ManualGuides.h"

namespace {

// The first block has to stay the title, because its text also becomes the PDF's title metadata.
// The compiler joins the adjacent literals of one block without adding anything, so a piece that
// ends between two words carries its own trailing space: without it, "library files on " and "the
// computer" would print as "onthe". The typesetter breaks lines at spaces only, so the places
// where the source splits a text have no effect on the page.
const GuideBlock kGuide[] = {
    {GuideBlock::Title, "KV Librarian"},
    {GuideBlock::Text, "KV Librarian keeps the sounds of your KV stage piano in library files on "
                       "the computer. It receives them from the piano, lets you name, sort, copy "
                       "and search them, and transmits them back."},
    {GuideBlock::Heading, "Connecting"},
    {GuideBlock::Text, "Connect the piano by USB or MIDI and start KV Librarian. It looks for the "
                       "piano on its own; the status bar says when it is connected. If it is not "
                       "found, choose Setup > MIDI Setup... (Ctrl+M) and pick the piano's ports, "
                       "or Setup > Autoconnect to search again."},
    {GuideBlock::Heading, "Libraries"},
    {GuideBlock::Text, "A Live Set Library (.allkv) holds the piano's 160 sound memories in the "
                       "piano's own order. A Sound Library (.slibkv) collects single sounds. "
                       "File > New makes either kind, each in a window of its own; File > Presets "
                       "> Factory Sounds opens the piano's factory sounds as a new library. The "
                       "left side of the window shows the library's folders and banks, the right "
                       "side the sounds of the one selected; View > Up Folder goes back up. "
                       "Library files opened from the file manager open here."},
    {GuideBlock::Heading, "Receiving and transmitting"},
    {GuideBlock::Text, "Edit > Receive All... reads every sound memory of the piano into the "
                       "library, and Transmit All... sends the library's sounds back. In the Sound "
                       "menu, Receive (Ctrl+Left) and Transmit (Ctrl+Right) do the same for the "
                       "selected sounds only. Receive from Edit Buffer (Ctrl+R) takes the sound "
                       "the piano plays now; Send to Edit Buffer lets the piano play the selected "
                       "sound without storing it, and Send Program Change (F8) selects it on the "
                       "piano."},
    {GuideBlock::Heading, "Working with sounds"},
    {GuideBlock::Text, "Rename (F2), Copy (Ctrl+C), Paste (Ctrl+V), Swap (Ctrl+B), Delete and "
                       "Initialize (Ctrl+I) act on the selected sounds; Undo (Ctrl+Z) and Redo "
                       "(Ctrl+Y) take a change back or make it again. Properties (Ctrl+P) shows "
                       "and changes the selected sounds' details, and Sort Selection orders them "
                       "by name or comment. Import... adds .kvsound and .syx files. Search... "
                       "(Ctrl+F) finds a sound as you type part of its name, and Remove "
                       "Duplicates... finds sounds that are the same and lets you delete the "
                       "copies."},
    {GuideBlock::Heading, "KV Editor"},
    {GuideBlock::Text, "Edit (Ctrl+E) opens the selected sound in KV Editor, which shows all its "
                       "settings on panels; Editors > KV Editor starts the editor on its own. "
                       "Controllers (F9) shows and changes the controller settings of the "
                       "selected sounds."},
    {GuideBlock::Heading, "Exporting"},
    {GuideBlock::Text, "File > Export for DAW writes the names of the sounds for Cubase, Cakewalk "
                       "or Digital Performer, so that the sequencer program lists them by name. "
                       "Export as Text... writes them to a plain text file."},
    {GuideBlock::Heading, "More"},
    {GuideBlock::Text, "View > Keyboard shows an on-screen keyboard. Setup > Appearance... "
                       "chooses the colours, and Preferences... holds the librarian's settings."},
};

} // namespace

std::span<const GuideBlock> LibrarianGuide() {
    // The span takes its length from the array, so a new block needs no count changed elsewhere.
    // It owns nothing, but the array has static storage, so the view stays valid until the program
    // ends.
    return kGuide;
}
