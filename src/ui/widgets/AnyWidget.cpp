/*
 * Asks whichever pointer is held for its window; a null of either kind gives null.
 */
#include "ui/widgets/AnyWidget.h"

#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"

namespace ui {

Window* AnyWidget::parent() const {
    if (Widget* w = widget())
        return w->parent();
    if (NWidget* n = nwidget())
        return n->parent();
    return nullptr;
}

} // namespace ui
