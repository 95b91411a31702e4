#pragma once

#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/CompositeWidget.h"

#include <string>
#include <utility>

namespace ui {

// A frame that puts a native view into a toolkit layout: the view fills the frame (its layout
// item owns it) and the frame's focus signal follows the view's. Main thread only.
template <class T>
class NComposite : public BoxWidget {
public:
    template <class... Args>
    explicit NComposite(Window& window, Args&&... args) : BoxWidget(window) {
        ctrl = new T(window, std::forward<Args>(args)...);
        widgetLayout()->addExpanded(new NItem(ctrl), Stretch(1));
        connect(ctrl->focusSignal, [this](bool focused) { focusSignal(focused); });
    }

    void setText(const std::string& text) override { ctrl->setText(text); }
    std::string text() const override { return ctrl->text(); }

    // The box in the control's background colour, outlined for that background.
    void draw(Painter& painter, Rect rect) override {
        const Color fill =
            ctrl->backgroundColor() ? ctrl->backgroundColor()() : ctrl->defaultBackgroundColor();
        const ColorSettings& cs = colorSettings();
        painter.setFillColor(fill);
        cs.drawBorder(painter, rect, cs.borderColor(fill), cs.accentColor(), isFocused(),
                      isHovered(), isEnabled());
    }

    // Owned by its layout item.
    T* ctrl = nullptr;
};

} // namespace ui
