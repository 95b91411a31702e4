#pragma once

namespace ui {

class FilePanels;

// The file panels the prompts use: the ones set with SetFilePanels, else the running
// Application's platform's; null when there are none. Main thread only.
FilePanels* CurrentFilePanels();
// Puts other panels in front of the platform's (null returns to the platform's); returns the
// previous ones. Tests answer the prompts this way.
FilePanels* SetFilePanels(FilePanels* panels);

} // namespace ui
