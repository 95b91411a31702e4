/*
 * Gives menu colours and view descriptions from the platform for diagnostics, and paints the
 * system colours as a list. Each row holds a framed swatch and a label with the colour's name and
 * value; without services nothing is painted.
 */
#include "ui/services/SystemDiagnostics.h"

#include "ui/painting/Painter.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

#include <utility>
#include <vector>

namespace {

// Points: a row and the swatch in it.
constexpr float kRowHeight = 18;
constexpr float kSwatch = 14;

} // namespace

Color SelectedMenuItemColor() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->selectedMenuItemColor() : Color();
}

Color MenuItemTextColor() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->menuItemTextColor() : Color();
}

void DrawSystemColors(ui::Painter& painter, ui::Rect rect) {
    ui::PlatformServices* services = ui::CurrentServices();
    if (services == nullptr)
        return;
    std::vector<std::pair<std::string, Color>> colors = services->systemColors();
    // Appended to the returned list, so these three come last and are the first to drop out when
    // the rectangle is too short.
    colors.emplace_back("accent", services->accentColor());
    colors.emplace_back("selected menu item", services->selectedMenuItemColor());
    colors.emplace_back("menu item text", services->menuItemTextColor());
    painter.clip(rect);
    const float margin = (kRowHeight - kSwatch) / 2;
    float y = rect.y;
    for (const auto& [name, color] : colors) {
        // Stops at the first row starting below the rectangle. At height 40 the rows start at 0,
        // 18 and 36, and the clip cuts the third.
        if (y >= rect.y + rect.height)
            break;
        const ui::Rect swatch{rect.x + margin, y + margin, kSwatch, kSwatch};
        painter.fillRect(swatch, color);
        painter.setColor(Color::fromRgb(0, 0, 0));
        painter.drawRect(swatch, 1);
        // The margin is (18 - 14) / 2 = 2, so the text starts 2 + 14 + 4 = 20 points from the left
        // edge.
        const float textX = swatch.x + kSwatch + 2 * margin;
        painter.drawText({textX, y, rect.x + rect.width - textX, kRowHeight},
                         name + "  " + color.dump(), ui::TextLeft | ui::TextVCenter, {});
        y += kRowHeight;
    }
    // Pairs with the clip above; a return added between them would leave the painter clipped.
    painter.cancelClip();
}

std::string TestNativeView(WidgetId__* view) {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->describeView(view) : "unknown view";
}
