/*
 * Shows a start-up picture with text labels over it. The constructor loads the picture, derives
 * the client size from it, centres the window and only then shows it, so each step relies on the
 * one before.
 */
#include "ui/windows/SplashScreen.h"

#include "ui/app/Application.h"
#include "ui/painting/Painter.h"

#include <memory>

namespace ui {

SplashScreen::SplashScreen(const std::string& imageName) : Window(nullptr, SplashWindow) {
    image.loadResource(imageName);
    // Works from the loaded picture and the current DPI scale: 400 by 300 at scale 1.5 gives 600
    // by 450.
    setClientSizeFixed([this] {
        const Size size = image.imageSize();
        if (size.width <= 0 || size.height <= 0)
            return Size{0, 0};
        const float scale = scaleDPI();
        return Size{size.width * scale, size.height * scale};
    });
    centerToParent();
    showWindow(true);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::draw(Painter& p, Rect rect) {
    const Size size = image.imageSize();
    if (size.width > 0 && size.height > 0)
        p.drawImage(rect, image, 1);
    for (const Label& label : labels) {
        p.setFont(label.font);
        p.setFillColor(label.color);
        p.setColor(label.color);
        // The text box starts at the label's position but keeps the full client size, so it
        // reaches past the right and bottom edges.
        p.drawText({label.position.x, label.position.y, rect.width, rect.height}, label.text,
                   TextLeft | TextTop, {});
    }
}

void SplashScreen::addLabel(const std::string& text, Point position, const Font& font,
                            Color color) {
    const float scale = scaleDPI();
    labels.push_back({text, {position.x * scale, position.y * scale}, font, color});
    const Size client = clientSize();
    redrawRect({0, 0, client.width, client.height});
}

void ShowSplashScreen(const std::string& family) {
    Application::instance()->showSplash(
        std::make_unique<SplashScreen>("splash_" + family + ".png"));
}

} // namespace ui
