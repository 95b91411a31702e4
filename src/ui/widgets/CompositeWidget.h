#pragma once

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"

#include <memory>
#include <string>

namespace ui {

class CompositeWidgetPrivate : public WidgetPrivate {
public:
    using WidgetPrivate::WidgetPrivate;

    // Owned by the layout tree once the composite's WidgetItem adopted it.
    BoxLayout* layout = nullptr;
};

// A widget holding a layout of further widgets of the same window: the window places the
// composite like any widget and the composite's layout places the children inside it. It is
// transparent, so the hit test passes through to the children. The layout is set before the
// composite goes into a layout tree, which adopts it; a layout never adopted is deleted with
// the composite.
class CompositeWidget : public Widget {
public:
    explicit CompositeWidget(Window& window);
    ~CompositeWidget() override;

    void onResize(Size size) override;
    void onShow(bool visible) override;
    // The layout's default size; without a layout the base default.
    int defaultWidth() const override;
    int defaultHeight() const override;
    BoxLayout* widgetLayout() const override;

    void setWidgetLayout(BoxLayout* layout);

private:
    CompositeWidgetPrivate& priv() { return static_cast<CompositeWidgetPrivate&>(d()); }
    const CompositeWidgetPrivate& priv() const {
        return static_cast<const CompositeWidgetPrivate&>(d());
    }
};

// A container drawn as a control box around a row of children (margins and spacing 2 units);
// the wrappers of native controls derive from it. Not transparent.
class BoxWidget : public CompositeWidget {
public:
    explicit BoxWidget(Window& window);

    // Focused or hovered also when a child is.
    void draw(Painter& painter, Rect rect) override;
};

// A titled group box: the caption as a label above a faint rounded box, with an optional icon
// at the left inside the box, or an indent, and a column that takes the group's rows.
// Transparent.
class GroupWidget : public CompositeWidget {
public:
    GroupWidget(const std::string& caption, const std::string& iconName, int indent,
                Window& window);

    int accessibilityId() const override { return 2; }
    // The caption, else "Group".
    std::string accessibilityName() const override;

    // A row inside the box: the caption above the object, which is held at the width.
    template <typename T>
    void addRow(T* object, const std::string& rowCaption, DynValue width) {
        rows->addRow(object, rowCaption, std::move(width), *parent());
    }

    std::string caption;
    std::string iconName;
    // Not owned: the layout inside the box that takes the rows (9 units apart).
    VLayout* rows = nullptr;
};

// The group box's look: a faint rounded rectangle, filled and outlined.
void DrawGroupBox(Painter& painter, Rect rect);

} // namespace ui
