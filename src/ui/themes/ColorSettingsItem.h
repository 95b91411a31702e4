#pragma once

namespace ui {

class ColorSettings;

// The base through which a widget, window or native control names the colour set it is drawn
// with: -1 (the default) the application's system set, any other number that user set.
class ColorSettingsItem {
public:
    virtual ~ColorSettingsItem() = default;

    virtual int colorSettingsId() const { return -1; }
    // The set colorSettingsId names; the system set for -1 and for a number the application
    // has no user set of.
    virtual const ColorSettings& colorSettings() const;
};

// The application's system colour set; a set of the same platform colours while no
// application exists.
const ColorSettings& SystemColors();

} // namespace ui
