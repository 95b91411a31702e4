/*
 * Moves the keyboard focus among a panel's controls and finds controls and sub-panels by title, id
 * or identity key. The focus is not stored here: selectedItemIndex asks the parent window for its
 * focus widget and looks for it in m_controls, and hasFocus and nextControl build on that answer.
 * Failed searches give -1 or a null pointer, and where several entries match, list order decides.
 */
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/panel/Panel.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

#include <algorithm>

// Tries each control once from start, wrapping past the end: with 5 controls and start 3 the order
// is 3, 4, 0, 1, 2. A negative start counts as 0. An empty panel returns -1 before n is used as a
// divisor.
int Panel::selectFirstItem(int start, int /*panelIndex*/) {
    const int n = int(m_controls.size());
    const int first = std::max(start, 0);
    if (first >= n)
        return -1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        ui::Widget* widget = m_controls[size_t(i)]->widget();
        if (widget->isSelectable()) {
            widget->setFocused();
            return i;
        }
    }
    return -1;
}

int Panel::selectLastItem() {
    for (int i = int(m_controls.size()) - 1; i >= 0; --i) {
        ui::Widget* widget = m_controls[size_t(i)]->widget();
        if (widget->isSelectable()) {
            widget->setFocused();
            return i;
        }
    }
    return -1;
}

int Panel::selectedItemIndex() const {
    const ui::Widget* focus = parent()->focusWidget();
    if (focus == nullptr)
        return -1;
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i]->widget() == focus)
            return int(i);
    return -1;
}

bool Panel::hasFocus() const {
    return selectedItemIndex() != -1;
}

void Panel::setFocus(int index) {
    selectFirstItem(0, index);
}

// Walks one way without wrapping, so at either end the focus stays where it is. Labels are passed
// over even if selectable, and nothing happens unless a control of this panel already has the
// focus.
void Panel::nextControl(bool forward) {
    const int current = selectedItemIndex();
    if (current == -1)
        return;
    const int n = int(m_controls.size());
    const int step = forward ? 1 : -1;
    for (int i = current + step; i >= 0 && i < n; i += step) {
        IMidiCtrl* ctrl = m_controls[size_t(i)];
        if (ctrl->type() != ItemType::Label && ctrl->widget()->isSelectable()) {
            ctrl->widget()->setFocused();
            return;
        }
    }
}

void Panel::onKey(int keyCode) {
    forEachControl([keyCode](IMidiCtrl& ctrl) { ctrl.onKey(keyCode); });
}

int Panel::indexFromTitle(const std::string& title, int kind, int first) const {
    // One rule for titles: the controls library's, which the controls use too.
    const IMidiCtrl* found = itemFromTitle(title, kind, std::max(first, 0));
    const auto it = std::find(m_controls.begin(), m_controls.end(), found);
    return found != nullptr && it != m_controls.end() ? int(it - m_controls.begin()) : -1;
}

// A kind of -1 accepts every type but labels. A caption sits in front of its control and starts
// from the same CommonInfo, so an id search that took labels could stop at the caption.
int Panel::indexFromId(const std::string& id, int kind, int first) const {
    for (size_t i = size_t(std::max(first, 0)); i < m_controls.size(); ++i) {
        const IMidiCtrl* ctrl = m_controls[i];
        if (kind != -1 && int(ctrl->type()) != kind)
            continue;
        if (ctrl->gInfo()->id == id && (kind == 0 || ctrl->type() != ItemType::Label))
            return int(i);
    }
    return -1;
}

IMidiCtrl* Panel::itemFromId(const std::string& id, int kind, int first) const {
    const int i = indexFromId(id, kind, first);
    return i != -1 ? m_controls[size_t(i)] : nullptr;
}

AbstractPanel* Panel::getPanel(const std::string& key) const {
    for (AbstractPanel* sub : m_subPanels)
        if (sub->identityKey() == key)
            return sub;
    return nullptr;
}

AbstractPanel* Panel::getPanelStartingWith(const std::string& prefix) const {
    for (AbstractPanel* sub : m_subPanels)
        if (sub->identityKey().starts_with(prefix))
            return sub;
    return nullptr;
}

ui::Widget* Panel::lastControlWidget() const {
    const IMidiCtrl* last = lastControl();
    return last != nullptr ? last->widget() : nullptr;
}
