/*
 * Supplies the colour roles from an array of colours and moves that array to and from the
 * application's settings. The light, dark, window, dialog and gray shades are all derived from
 * role 3, the panel colour, so changing it alters them too. loadColors and storeColors share
 * SectionOf, KeyOf and the test for a label, which keeps what is written readable again.
 */
#include "ui/themes/UserColorSettings.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "ui/app/Application.h"
#include "ui/app/ProfileForms.h"
#include "ui/themes/ColorFunctions.h"

namespace ui {
namespace {

std::string SectionOf(int set) {
    return qv::sprintf("Color%d", set);
}

std::string KeyOf(int role) {
    return qv::sprintf("color%02d", role);
}

} // namespace

Color UserColorSettings::lightColor() const {
    return AccentedLightColor(colors[3]);
}

Color UserColorSettings::darkColor() const {
    return AccentedDarkColor(colors[3]);
}

Color UserColorSettings::windowColor() const {
    return AccentedWindowColor(colors[3]);
}

Color UserColorSettings::dialogColor() const {
    return AccentedDialogColor(colors[3]);
}

Color UserColorSettings::accentedGray(int g) const {
    return AccentedGray(g, colors[3]);
}

Color UserColorSettings::getColor(int role) const {
    // setColor has no such redirection, so a colour stored at 11 or 12 does not come back from
    // here.
    if (role == 11)
        role = 9;
    else if (role == 12)
        role = 10;
    return colors[size_t(role)];
}

void UserColorSettings::loadColors(int set, int scheme) {
    // The unsigned cast turns a negative index into a huge one, so a single comparison rejects
    // both ends.
    if (unsigned(scheme) >= unsigned(kColorSchemes))
        return;
    const StoredColors& stored = GetColorScheme(scheme).colors;
    const Application* app = Application::instance();
    for (int role = 0; role < kColorRoles; ++role) {
        if (GetColorLabel(role).empty())
            continue;
        const Color fallback = ColorFromProfileValue(int(stored[size_t(role)]));
        // For set 2 and role 3 this reads the key color03 in the section Color2.
        colors[size_t(role)] = app != nullptr
                                   ? app->readProfileColor(SectionOf(set), KeyOf(role), fallback)
                                   : fallback;
    }
}

void UserColorSettings::storeColors(int set) const {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    for (int role = 0; role < kColorRoles; ++role)
        if (!GetColorLabel(role).empty())
            app->writeProfileColor(SectionOf(set), KeyOf(role), colors[size_t(role)]);
}

std::string UserColorSettings::toString() const {
    std::string text;
    for (int role = 0; role < kColorRoles; ++role)
        text += qv::sprintf("0x%06X,", ProfileColorValue(getColor(role)));
    // The loop puts a comma after every colour, so the last one has to go.
    vx<char>::trim(text, ',');
    return text;
}

} // namespace ui
