#pragma once

#include "ui/themes/ColorSettings.h"
#include "ui/themes/Schemes.h"

#include <array>
#include <string>

namespace ui {

// The colour roles of a set of thirteen colours the user chose or took from a colour scheme,
// indexed by role (GetColorLabel names them). Roles 0 and 7 are kept but never read; roles 11
// and 12 are kept but read as 9 and 10. A new set is all opaque black.
class UserColorSettings final : public ColorSettings {
public:
    Color lightColor() const override;
    Color darkColor() const override;
    Color windowColor() const override;
    Color dialogColor() const override;
    Color captionColor() const override { return colors[1]; }
    Color captionTextColor() const override { return colors[2]; }
    Color panelColor() const override { return colors[3]; }
    Color panelTextColor() const override { return colors[4]; }
    Color headerTextColor() const override { return colors[4]; }
    Color controlColor() const override { return colors[5]; }
    Color controlTextColor() const override { return colors[6]; }
    Color buttonColor() const override { return colors[9]; }
    Color buttonTextColor() const override { return colors[10]; }
    Color radioColor() const override { return colors[9]; }
    Color accentColor() const override { return colors[8]; }
    Color accentedGray(int g) const override;

    // Role 0 to 12; 11 reads 9 and 12 reads 10.
    Color getColor(int role) const;
    // Stores the colour at the role itself (role 0 to 12).
    void setColor(int role, Color c) { colors[size_t(role)] = c; }

    // Fills the labelled roles from the settings section "Color<set>" (keys "color01" to
    // "color10"), each defaulting to the scheme's colour. A scheme outside 0..14 reads nothing
    // and leaves the set as it is; without an application the defaults are taken.
    void loadColors(int set, int scheme);
    // Writes the labelled roles to that section, as ints with red in the low byte.
    void storeColors(int set) const;
    // The thirteen colours as "0x%06X" (red in the low byte) joined by commas, as a new line of
    // the scheme table would be written.
    std::string toString() const;

    std::array<Color, kColorRoles> colors{};
};

} // namespace ui
