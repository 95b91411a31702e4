/*
 * Draws the picture of a message box, either a sign made of shapes or the application's icon
 * image. MessageIcon picks its source once, in the constructor, and draw then follows the same
 * kind: signs go to DrawMessageSign, which centres a square in the rectangle and hands it to one
 * drawing function per sign. Those functions place everything in fractions of that square, so the
 * signs scale to any size.
 */
#include "ui_dialogs/messages/MessageIcon.h"

#include "ui/app/Application.h"
#include "ui/painting/Painter.h"
#include "ui/painting/Path.h"

#include <algorithm>

namespace ui {
namespace {

constexpr Color kErrorRed = Color::fromRgb(214, 48, 49);
constexpr Color kWarningAmber = Color::fromRgb(246, 185, 59);
constexpr Color kInfoBlue = Color::fromRgb(45, 125, 210);
constexpr Color kWhite = Color::fromRgb(255, 255, 255);
constexpr Color kDark = Color::fromRgb(40, 40, 40);

// The sign's square of side s at the origin (x, y); every measure below is a fraction of s.
struct Square {
    float x, y, s;
    Point at(float fx, float fy) const { return {x + fx * s, y + fy * s}; }
};

// The radius of 0.46 leaves a rim of 0.04 of the side: at 48 pixels the radius is 22.08 and the
// rim 1.92.
void DrawDisc(Painter& p, const Square& q, Color color) {
    p.setFillColor(color);
    p.fillCircle(q.at(0.5f, 0.5f), 0.46f * q.s, 0.46f * q.s);
}

void DrawError(Painter& p, const Square& q) {
    DrawDisc(p, q, kErrorRed);
    Path cross;
    cross.begin(q.at(0.32f, 0.32f), PathStroked);
    cross.lineTo(q.at(0.68f, 0.68f));
    // A second begin starts a separate stroke in the same path, so the two arms are not joined by
    // a line.
    cross.begin(q.at(0.68f, 0.32f), PathStroked);
    cross.lineTo(q.at(0.32f, 0.68f));
    p.setColor(kWhite);
    p.drawPath(cross, 0.1f * q.s, EdgeRounded);
}

void DrawWarning(Painter& p, const Square& q) {
    Path triangle;
    triangle.begin(q.at(0.5f, 0.06f), PathFilled);
    triangle.lineTo(q.at(0.96f, 0.9f));
    triangle.lineTo(q.at(0.04f, 0.9f));
    triangle.end(PathClosed);
    p.setFillColor(kWarningAmber);
    // Outline and filling share one colour, so the rounded pen only softens the corners. Half its
    // width, 0.03, lies outside the triangle, which keeps corners at 0.04 and 0.96 inside the
    // square.
    p.setColor(kWarningAmber);
    p.drawPath(triangle, 0.06f * q.s, EdgeRounded);
    Path bar;
    bar.begin(q.at(0.5f, 0.34f), PathStroked);
    bar.lineTo(q.at(0.5f, 0.62f));
    p.setColor(kDark);
    p.drawPath(bar, 0.1f * q.s, EdgeRounded);
    p.setFillColor(kDark);
    p.fillCircle(q.at(0.5f, 0.76f), 0.055f * q.s, 0.055f * q.s);
}

void DrawInfo(Painter& p, const Square& q) {
    DrawDisc(p, q, kInfoBlue);
    p.setFillColor(kWhite);
    p.fillCircle(q.at(0.5f, 0.29f), 0.06f * q.s, 0.06f * q.s);
    Path stem;
    stem.begin(q.at(0.5f, 0.44f), PathStroked);
    stem.lineTo(q.at(0.5f, 0.74f));
    p.setColor(kWhite);
    p.drawPath(stem, 0.1f * q.s, EdgeRounded);
}

} // namespace

void DrawMessageSign(Painter& painter, MBIcon kind, Rect rect) {
    const float side = std::min(rect.width, rect.height);
    // Centres the largest square that fits: a 60 by 48 rectangle gives a side of 48 and moves x by
    // 6.
    const Square q{rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side};
    switch (kind) {
    case MBIconError:
        DrawError(painter, q);
        break;
    case MBIconWarning:
        DrawWarning(painter, q);
        break;
    case MBIconInfo:
        DrawInfo(painter, q);
        break;
    case MBIconNone:
        break;
    }
}

MessageIcon::MessageIcon(MBIcon kind, int pixels, Window& window)
    : Widget(window, ""), m_kind(kind), m_pixels(pixels) {
    setTransparent(true);
    setTabStop(false);
    // Only the kind without a sign needs the image. Without an application object it stays
    // unloaded, and the size check in draw then paints nothing.
    if (kind == MBIconNone)
        if (const Application* app = Application::instance())
            m_image.loadResource(app->iconName());
}

void MessageIcon::draw(Painter& painter, Rect rect) {
    if (m_kind != MBIconNone) {
        DrawMessageSign(painter, m_kind, rect);
        return;
    }
    const Size s = m_image.imageSize();
    if (s.width > 0 && s.height > 0)
        painter.drawImage(rect, m_image, 1);
}

} // namespace ui
