#pragma once

// Installs the parameter search dialog as the controls' browser (the MIDI layer's search
// requests). The programs call it at start-up. Main thread.
void InstallParamSearch();
