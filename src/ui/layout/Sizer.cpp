#include "ui/layout/Sizer.h"

#include "core/app/CoreApp.h"
#include "ui/input/WaitCursor.h"
#include "ui/layout/BoxLayout.h"
#include "ui/windows/Window.h"

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kSizers = "SizersUIX";
// The drag arithmetic runs in single precision, which holds every int up to 2^24 exactly; a
// stored position beyond that (or below 0) is no position this program wrote.
constexpr int kLargestPosition = 1 << 24;

int StoredPosition(const std::string& name, int position) {
    const CoreApp* app = CoreApp::instance();
    if (name.empty() || app == nullptr)
        return position;
    const int stored = app->readProfileInt(kSizers, name, position);
    return stored >= 0 && stored <= kLargestPosition ? stored : position;
}

} // namespace

SizerPrivate::SizerPrivate(Widget& owner, Window& ownerWindow, BoxLayout* l, std::string n, int pos,
                           Direction dir)
    : WidgetPrivate(owner, ownerWindow, ""), layout(l), direction(dir), position(pos),
      name(std::move(n)) {}

SizerPrivate::~SizerPrivate() {
    if (CoreApp* app = CoreApp::instance(); app != nullptr && !name.empty())
        app->writeProfileInt(kSizers, name, position);
}

Sizer::Sizer(BoxLayout* layout, const std::string& name, int position, Direction direction,
             Window& window)
    : DrawableCtrl<Widget>(std::make_unique<SizerPrivate>(
          *this, window, layout, name, StoredPosition(name, position), direction)) {
    setTabStop(false);
}

int Sizer::sizerPosition() const {
    return static_cast<int>(static_cast<float>(p().position) * scaleUIX());
}

int Sizer::along(const MouseEvent& event) const {
    return p().direction == Horizontal ? event.x : event.y;
}

void Sizer::onMouseDown(const MouseEvent& event) {
    // The routing leaves the cursor alone while a widget holds the press and sends every move
    // of the press here, so no other widget's cursor takes over during the drag.
    SetSizeCursor(p().direction);
    p().anchor = along(event);
}

void Sizer::onMouseDoubleClick(const MouseEvent& event) {
    SetSizeCursor(p().direction);
    p().anchor = along(event);
}

void Sizer::onMouseUp(const MouseEvent& /*event*/) {
    SetSizeCursor(p().direction);
}

void Sizer::onMouseMove(const MouseEvent& event) {
    SetSizeCursor(p().direction);
    if (parent()->dragWidget() != this)
        return;
    // The layout moves the splitter under the pointer at once, so the pointer stays near the
    // anchor and each move adds only the new distance; the sum is truncated, not the distance.
    const float moved = static_cast<float>(along(event) - p().anchor) / scaleUIX();
    const int position = static_cast<int>(static_cast<float>(p().position) + moved);
    p().position = std::clamp(position, 0, std::max(upperBound(), 0));
    p().layout->reposition();
    parent()->invalidateWindow(false);
}

int Sizer::upperBound() const {
    const BoxLayout& layout = *p().layout;
    const Rect area = layout.rect();
    const Margins& m = layout.margins();
    const bool horizontal = p().direction == Horizontal;
    const float extent = horizontal ? area.width : area.height;
    const int m1 = MarginPixels(horizontal ? m.left : m.top, layout);
    const int m2 = MarginPixels(horizontal ? m.right : m.bottom, layout);
    const int thickness = horizontal ? width() : height();
    return static_cast<int>((extent - static_cast<float>(m1 + m2 + thickness)) / scaleUIX());
}

SizerItem::SizerItem(BoxLayout* layout, const std::string& name, int position, Direction direction,
                     Window& window)
    : WidgetItem(new Sizer(layout, name, position, direction, window)) {}

} // namespace ui
