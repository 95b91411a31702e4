#pragma once

// Makes the item pickers the way the MIDI layer asks for one item of a list or for ticked
// items of a grouped list. Called once by the program at start-up, on the main thread; the
// layer's other prompts stay as they are.
void InstallItemPrompts();
