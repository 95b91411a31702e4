#pragma once

// What both programs install at start so that the lower layers reach the user: the progress
// sheets of transfers, message boxes, file and item prompts, the About box, the appearance
// dialog, the MIDI set-up dialog and the parameter search of the controls. Main thread.
void InstallProgramDialogs();
