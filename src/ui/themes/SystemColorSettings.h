#pragma once

#include "ui/themes/ColorSettings.h"

namespace ui {

// The colour roles of the platform's look: near-white surfaces and near-black text tinted by
// the platform's accent colour, which is read afresh at every call.
class SystemColorSettings final : public ColorSettings {
public:
    Color lightColor() const override;
    Color darkColor() const override;
    Color windowColor() const override;
    Color dialogColor() const override;
    Color captionColor() const override;
    Color captionTextColor() const override { return darkColor(); }
    Color panelColor() const override;
    Color panelTextColor() const override { return darkColor(); }
    Color headerTextColor() const override { return darkColor(); }
    Color controlColor() const override;
    Color controlTextColor() const override { return darkColor(); }
    Color buttonColor() const override;
    Color buttonTextColor() const override { return darkColor(); }
    Color radioColor() const override { return panelColor(); }
    Color accentColor() const override;
    Color accentedGray(int g) const override;
};

} // namespace ui
