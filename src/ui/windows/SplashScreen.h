#pragma once

#include "core/graphics/Color.h"
#include "ui/painting/Font.h"
#include "ui/painting/Image.h"
#include "ui/windows/Window.h"

#include <string>
#include <vector>

namespace ui {

// The borderless window that shows a picture while a program starts, floating above the other
// windows. It is shown at construction, centred on its screen at the picture's size, and has no
// hide: the application deletes it (Application::showSplash and closeSplash). It is no main
// window. A picture that cannot be loaded leaves it 0 by 0 and drawing nothing.
class SplashScreen : public Window {
public:
    struct Label {
        std::string text;
        Point position; // already multiplied by the DPI scale
        Font font;
        Color color;
    };

    // The picture is the resource file of that name.
    explicit SplashScreen(const std::string& imageName);
    ~SplashScreen() override;

    // The picture over the whole client area, then the labels in the order added.
    void draw(Painter& painter, Rect rect) override;
    // A text drawn at the position (in points at DPI scale 1) from the left and top; the window
    // is repainted at once.
    void addLabel(const std::string& text, Point position, const Font& font, Color color);

    std::vector<Label> labels;
    Image image;
};

// The program's start-up picture "splash_<family>.png" in a splash window handed to the
// application, which deletes any earlier one. Main thread, with an Application.
void ShowSplashScreen(const std::string& family);

} // namespace ui
