/*
 * Chooses the file panels for the prompts: a replacement held in one static pointer wins, and
 * while that is null the running Application's platform is asked afresh on each call.
 */
#include "ui/services/CurrentFilePanels.h"

#include "ui/app/Application.h"
#include "ui/platform/FilePanels.h"
#include "ui/platform/Platform.h"

#include <utility>

namespace ui {

namespace {

FilePanels*& PanelsInFront() {
    static FilePanels* panels = nullptr;
    return panels;
}

} // namespace

FilePanels* CurrentFilePanels() {
    if (FilePanels* panels = PanelsInFront())
        return panels;
    Application* app = Application::instance();
    return app != nullptr ? app->platform().filePanels() : nullptr;
}

FilePanels* SetFilePanels(FilePanels* panels) {
    return std::exchange(PanelsInFront(), panels);
}

} // namespace ui
