#pragma once

#include "ui/painting/Image.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/messages/MessageText.h"

namespace ui {

// The picture at the left of a message box, size by size pixels: the information, warning and
// error signs drawn as shapes, or for MBIconNone the application's icon image (nothing when the
// image is missing). Transparent and no tab stop.
class MessageIcon : public Widget {
public:
    MessageIcon(MBIcon kind, int pixels, Window& window);

    void draw(Painter& painter, Rect rect) override;
    int defaultWidth() const override { return m_pixels; }
    int defaultHeight() const override { return m_pixels; }
    int accessibilityId() const override { return 7; }

    MBIcon kind() const { return m_kind; }
    int pixels() const { return m_pixels; }

private:
    MBIcon m_kind;
    int m_pixels;
    Image m_image;
};

// The signs alone, filling the square rect: a red disc with a white cross, an amber triangle
// with a dark exclamation mark, a blue disc with a white "i". Nothing for MBIconNone.
void DrawMessageSign(Painter& painter, MBIcon kind, Rect rect);

} // namespace ui
