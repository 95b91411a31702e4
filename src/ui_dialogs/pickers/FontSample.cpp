/*
 * Draws the font dialog's preview, the application's title in the chosen font inside a faint
 * rounded outline. setFont() stores the font in the widget, and draw() reads it from there at the
 * next repaint.
 */
#include "ui_dialogs/pickers/FontDlg.h"

#include "ui/app/Application.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <cmath>

SampleCtrl::SampleCtrl(ui::Window& window) : ui::Widget(window, "") {
    setTransparent(true);
    setTabStop(false);
}

SampleCtrl::~SampleCtrl() = default;

void SampleCtrl::setFont(const ui::Font& font) {
    setOwnFont(font);
    invalidate();
    parent()->uixChanged();
}

int SampleCtrl::defaultHeight() const {
    const float u = scaleUIX();
    // Each product is truncated before adding: at a scale of 1.25 this is 27 + 2 * 7 = 41.
    return int(22 * u) + 2 * int(6 * u);
}

void SampleCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    // A whole number of pixels, at least one. The outline is moved in by half of it, so a line
    // centred on the outline stays within the rectangle.
    const float lw = std::max(1.0f, std::floor(painter.scaleUIX()));
    const ui::Rect outline{rect.x + lw / 2, rect.y + lw / 2, rect.width - lw, rect.height - lw};
    Color faint = Color::fromRgb(0, 0, 0);
    faint.setAlpha(25);
    painter.setColor(faint);
    painter.drawRoundedRect(outline, lw, ui::ColorSettings::BoxRadius(painter));
    const Application* app = Application::instance();
    painter.setFont(font());
    painter.setColor(colorSettings().controlTextColor());
    painter.drawText(rect, app != nullptr ? app->title() : std::string(),
                     ui::TextHCenter | ui::TextVCenter, {});
}
