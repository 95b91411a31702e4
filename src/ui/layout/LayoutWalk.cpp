/*
 * Walks the layout tree in child order to reach its widgets, and moves the keyboard focus along
 * that order. focusNextItem gathers the visible, enabled tab stops, picks one relative to the
 * current widget and focuses it.
 */
#include "ui/layout/LayoutItem.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

#include <algorithm>

namespace ui {
namespace {

bool IsCandidate(const AnyWidget& any) {
    if (Widget* w = any.widget())
        return w->isVisible() && w->isEnabled() && w->isTabStop();
    NWidget* n = any.nwidget();
    return n != nullptr && n->isVisible() && n->isEnabled() && n->isTabStop();
}

// The candidate after (or before) current, wrapping; the first when current is none of them.
AnyWidget ChooseFocus(const std::vector<AnyWidget>& candidates,
                      const std::optional<AnyWidget>& current, bool forward) {
    if (!current)
        return candidates.front();
    const auto it = std::find(candidates.begin(), candidates.end(), *current);
    if (it == candidates.end())
        return candidates.front();
    const size_t count = candidates.size();
    const size_t at = static_cast<size_t>(it - candidates.begin());
    // Adding count before subtracting keeps the unsigned index from wrapping below zero: with
    // three candidates, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    return candidates[forward ? (at + 1) % count : (at + count - 1) % count];
}

} // namespace

// f must not add or remove items in the layouts being walked, as that would invalidate the loop
// over m_children.
void LayoutItem::visitWidgets(const std::function<void(AnyWidget)>& f) const {
    for (const auto& child : m_children) {
        if (Widget* w = child->widget()) {
            f(w);
            if (!child->isLeaf())
                child->visitWidgets(f);
        } else if (NWidget* n = child->nwidget()) {
            f(n);
        } else {
            child->visitWidgets(f);
        }
    }
}

void LayoutItem::visitVisibleWidgets(const std::function<void(AnyWidget)>& f) const {
    for (LayoutItem* child : visibleItems()) {
        Widget* w = child->widget();
        // A container fails this test and has no native control, so it falls through to the last
        // branch and only its contents are visited. It can thus never take the focus here itself.
        if (w != nullptr && child->isLeaf())
            f(w);
        else if (NWidget* n = child->nwidget())
            f(n);
        else
            child->visitVisibleWidgets(f);
    }
}

void LayoutItem::focusNextItem(std::optional<AnyWidget> current, bool forward) {
    std::vector<AnyWidget> candidates;
    visitVisibleWidgets([&candidates](AnyWidget any) {
        if (IsCandidate(any))
            candidates.push_back(any);
    });
    // ChooseFocus needs at least one candidate, for front() and for the modulo.
    if (candidates.empty())
        return;
    const AnyWidget chosen = ChooseFocus(candidates, current, forward);
    // A drawn widget gets the focus through its parent, while a native control takes it directly.
    if (Widget* w = chosen.widget())
        w->parent()->setFocusWidget(w);
    else
        chosen.nwidget()->setFocused();
}

} // namespace ui
