#pragma once

#include "ui/layout/LayoutItem.h"
#include "ui/widgets/Widget.h"

namespace ui {

class NWidget;
class Window;

// The leaf that holds one drawn widget, which it owns. A container widget's own layout becomes
// the item's only child (so it must be set before the container is added).
class WidgetItem : public LayoutItem {
public:
    // Links the widget to this item; its own visible flag starts as the widget's.
    explicit WidgetItem(Widget* widget);
    // Deletes the widget first, then the children.
    ~WidgetItem() override;

    Widget* widget() const override { return m_widget; }
    bool isLeaf() const override;
    int defaultWidth() const override;
    int defaultHeight() const override;
    // Moves a container's layout to the rect's origin, then gives the widget the rect.
    void setRect(Rect rect) override;
    void applyVisibility(bool visible) override;
    void applyEnabling(bool enabled) override;
    bool hasVisibleLeaf() const override { return isVisible(); }

private:
    Widget* m_widget;
};

// The leaf that holds one native control, which it owns.
class NItem : public LayoutItem {
public:
    explicit NItem(NWidget* control);
    ~NItem() override;

    NWidget* nwidget() const override { return m_control; }
    bool isLeaf() const override { return true; }
    int defaultWidth() const override;
    int defaultHeight() const override;
    void setRect(Rect rect) override;
    void applyVisibility(bool visible) override;
    void applyEnabling(bool enabled) override;
    bool hasVisibleLeaf() const override { return isVisible(); }

private:
    NWidget* m_control;
};

// Empty room: an invisible placeholder widget (transparent, no tab stop) on the window, which
// draws nothing unless given a drawing function.
class SpacerItem : public WidgetItem {
public:
    explicit SpacerItem(Window& window);

    DrawableCtrl<Widget>* placeholder() const;
    int defaultWidth() const override { return 0; }
    int defaultHeight() const override { return 0; }
    bool isSpace() const override { return true; }
};

} // namespace ui
