#pragma once

// Makes the file prompts the way the MIDI layer asks for a file to open or save. Called once by
// each program at start-up, on the main thread; the layer's other prompts stay as they are.
void InstallFilePrompts();
