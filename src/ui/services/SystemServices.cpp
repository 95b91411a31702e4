/*
 * Answers small questions about the system, some with fixed values and the others through the
 * platform services. The functions that need those services look them up at each call and test for
 * null, so nothing is held between calls and a change of services takes effect at the next one.
 */
#include "ui/services/SystemServices.h"

#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

namespace {

// The system version every "current look" branch expects.
constexpr int kSystemVersion = 1100;

} // namespace

int Mac_GetVersion() {
    return kSystemVersion;
}

bool IsAccessibilityActive() {
    return false;
}

std::string Mac_GetResourcePath(std::string_view name) {
    return GetAssetPath(name);
}

bool IsIconResource(const std::string& name) {
    return GetFileExtension(name) == "icns";
}

Color AccentColor() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->accentColor() : Color();
}

std::vector<std::string> GetSystemFonts() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->systemFonts() : std::vector<std::string>();
}

int Mac_ScrollerWidth() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->scrollerWidth() : 0;
}

void Mac_ChangeDefaultFont(const ui::Font&) {}

// Without services the text is dropped silently, and a paste that follows gives an empty string.
void CopyToClipboard(const std::string& text) {
    if (ui::PlatformServices* services = ui::CurrentServices())
        services->setClipboardText(text);
}

std::string PasteFromClipboard() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->clipboardText() : std::string();
}
