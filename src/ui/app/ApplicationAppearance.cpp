/*
 * Moves the program's theme, font, colour sets and file dialog folders between the members and the
 * profile. loadAppearance and storeAppearance use the same section and keys for theme and font, so
 * a change to one needs the same change in the other. Fonts and colours take their stored form
 * from the ProfileForms functions, and the typed read and write methods only wrap the string and
 * int ones.
 */
#include "ui/app/Application.h"

#include "core/files/Files.h"
#include "core/files/UserFolders.h"
#include "ui/app/AppDialogs.h"
#include "ui/app/ProfileForms.h"
#include "ui/painting/UiUnits.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/Schemes.h"
#include "ui/themes/Theme.h"

#include <algorithm>

namespace {

const std::string kAppearance = "Appearance";
const std::string kFileDialog = "FileDialog";

// An empty key shares the entry "app", so callers that pass none remember one common folder.
std::string FileDialogKey(const std::string& key) {
    return key.empty() ? "app" : key;
}

} // namespace

bool Application::setFont(const ui::Font& font) {
    // The old size has to be measured before m_font is overwritten. A different font that measures
    // the same is still set, but the result is false.
    const ui::Size before = GetSizeUIX(m_font);
    m_font = font;
    Mac_ChangeDefaultFont(m_font);
    const ui::Size after = GetSizeUIX(m_font);
    return before.width != after.width || before.height != after.height;
}

void Application::setFontScheme(int scheme) {
    setFont(ui::GetFontScheme(scheme).font);
}

bool Application::loadAppearance(int defaultTheme, int fontScheme) {
    const int stored = readProfileInt(kAppearance, "theme", defaultTheme);
    const std::vector<int> themes = ui::ThemeList();
    // A stored number that is not in the current theme list gives way to the default; the default
    // itself is not checked against the list.
    m_theme =
        std::find(themes.begin(), themes.end(), stored) != themes.end() ? stored : defaultTheme;
    // By now the theme is set already, so a scheme out of range skips only the font. The result
    // tells of a changed font size, never of a changed theme.
    if (fontScheme < 0 || fontScheme >= ui::kFontSchemes)
        return false;
    return setFont(readProfileFont(kAppearance, "font", ui::GetFontScheme(fontScheme).font));
}

void Application::storeAppearance() {
    writeProfileInt(kAppearance, "theme", m_theme);
    writeProfileFont(kAppearance, "font", m_font);
}

void Application::setupAppearance() {
    RunAppearanceDialog();
}

void Application::loadColors(int scheme, const std::vector<std::pair<std::string, int>>& sets) {
    // Both lists grow together, so one index finds a set and its name. With two extra sets the
    // numbers handed to loadColors are 0 for "Main", then 1 and 2.
    const auto add = [this](const std::string& name, int number, int from) {
        ui::UserColorSettings& colors = m_userColors.emplace_back();
        colors.loadColors(number, from);
        m_userColorNames.push_back(name);
    };
    add("Main", 0, scheme);
    int number = 1;
    for (const auto& [name, from] : sets)
        add(name, number++, from);
}

ui::Font Application::readProfileFont(const std::string& section, const std::string& key,
                                      const ui::Font& fallback) const {
    return ParseFontProfileText(readProfileString(section, key, ""), fallback);
}

void Application::writeProfileFont(const std::string& section, const std::string& key,
                                   const ui::Font& font) {
    writeProfileString(section, key, FontProfileText(font));
}

Color Application::readProfileColor(const std::string& section, const std::string& key,
                                    Color fallback) const {
    // The fallback goes through the stored form as well, so it comes back opaque even when nothing
    // is stored.
    return ColorFromProfileValue(readProfileInt(section, key, ProfileColorValue(fallback)));
}

void Application::writeProfileColor(const std::string& section, const std::string& key,
                                    Color color) {
    writeProfileInt(section, key, ProfileColorValue(color));
}

std::string Application::readFileDialogPath(const std::string& key) const {
    const std::string desktop = DesktopPath();
    std::string path = readProfileString(kFileDialog, FileDialogKey(key), desktop);
    // A remembered file or a vanished folder is replaced by its parent. Only this one step up is
    // tried; if the parent is gone too, the desktop is used.
    if (!FileExists(path) || PathIsFile(path))
        path = GetParentPath(path);
    if (!FileExists(path))
        path = desktop;
    FixPath(path);
    return path;
}

void Application::writeFileDialogPath(const std::string& key, const std::string& path) {
    // An empty path keeps the folder remembered before.
    if (!path.empty())
        writeProfileString(kFileDialog, FileDialogKey(key), GetAbsolutePath(path));
}
