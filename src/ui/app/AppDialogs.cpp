/*
 * Holds replaceable handlers for three dialogs and forwards each request to the one installed
 * last. Installing an empty handler brings back the behaviour without one.
 */
#include "ui/app/AppDialogs.h"

#include "core/app/VDebug.h"

namespace {

InfoBoxHandler g_infoBox;
DialogHandler g_aboutBox;
DialogHandler g_appearanceDialog;

} // namespace

void SetInfoBoxHandler(InfoBoxHandler handler) {
    g_infoBox = std::move(handler);
}

void SetAboutBoxHandler(DialogHandler handler) {
    g_aboutBox = std::move(handler);
}

void SetAppearanceDialogHandler(DialogHandler handler) {
    g_appearanceDialog = std::move(handler);
}

void ShowInfoBox(const std::string& text, const std::string& title, WindowId__* parent) {
    // Calling an empty std::function throws, hence the test; the fallback writes the text alone,
    // without title or parent.
    if (g_infoBox)
        g_infoBox(text, title, parent);
    else
        VDebug() << text;
}

void RunAboutBox() {
    if (g_aboutBox)
        g_aboutBox();
}

void RunAppearanceDialog() {
    if (g_appearanceDialog)
        g_appearanceDialog();
}
