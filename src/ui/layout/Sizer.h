#pragma once

#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace ui {

class BoxLayout;
class Window;

// The splitter's state beside the widget's. A named splitter stores its position under
// "SizersUIX" in the settings when this record is destroyed.
class SizerPrivate : public WidgetPrivate {
public:
    SizerPrivate(Widget& owner, Window& window, BoxLayout* layout, std::string name, int position,
                 Direction direction);
    ~SizerPrivate() override;

    // The layout the splitter divides; not owned.
    BoxLayout* layout;
    Direction direction;
    // The pointer coordinate along the direction, in the splitter's own coordinates, at the
    // last press or double click.
    int anchor = 0;
    // UI units from the start of the layout's inner area.
    int position;
    // The settings key; empty: not remembered.
    std::string name;
};

// A thin bar between two parts of a box layout that the user drags to move the boundary. The
// layout gives the part before it exactly the splitter's position; the position is kept in UI
// units so that it follows the font, and a named splitter remembers it across runs. Draws
// nothing unless given a drawing function. Main thread only.
class Sizer : public DrawableCtrl<Widget> {
public:
    // A named splitter starts at its stored position; a stored value that is missing, not an
    // int, negative or beyond the range single-precision arithmetic holds exactly gives the
    // default position.
    Sizer(BoxLayout* layout, const std::string& name, int position, Direction direction,
          Window& window);

    bool hasCursor() const override { return true; }
    // Sets the resize cursor; while the splitter holds the press, moves the boundary with the
    // pointer (kept between the start and the room the layout has left) and places the layout
    // again.
    void onMouseMove(const MouseEvent& event) override;
    // Sets the resize cursor and records the anchor.
    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    // Sets the resize cursor.
    void onMouseUp(const MouseEvent& event) override;

    // The position in pixels: the position times the UI scale, truncated.
    int sizerPosition() const;
    Direction dir() const { return p().direction; }

private:
    SizerPrivate& p() { return static_cast<SizerPrivate&>(d()); }
    const SizerPrivate& p() const { return static_cast<const SizerPrivate&>(d()); }
    int along(const MouseEvent& event) const;
    // The largest position that leaves the splitter inside the layout.
    int upperBound() const;
};

// The leaf of a splitter: a space that splits its layout and owns the splitter.
class SizerItem : public WidgetItem {
public:
    SizerItem(BoxLayout* layout, const std::string& name, int position, Direction direction,
              Window& window);

    Sizer* sizer() const { return static_cast<Sizer*>(widget()); }
    bool isSpace() const override { return true; }
    bool isSizer() const override { return true; }
};

} // namespace ui
