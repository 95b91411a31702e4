#include "ui/layout/BoxLayout.h"

#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/Sizer.h"

namespace ui {

DrawableCtrl<Widget>* BoxLayout::addSpacer(Window& window, DynValue size) {
    auto* spacer = new SpacerItem(window);
    addFixed(spacer, std::move(size));
    return spacer->placeholder();
}

Widget* BoxLayout::addSizer(Window& window, const std::string& name, int position,
                            DynValue thickness) {
    auto* item = new SizerItem(this, name, position, direction(), window);
    addFixed(item, std::move(thickness));
    return item->sizer();
}

} // namespace ui
