/*
 * Applies the rules that tie the controls of a panel together and moves their values as a group.
 * changeEnabling takes the value of one control and enables, disables, shows or hides those that
 * refer to it. What it hides is kept in m_hiddenByRules, which selectTab consults so that changing
 * tabs does not bring such a control back. cacheGroup and restoreCache work as a pair: the first
 * records held values, the second sends them again.
 */
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/panels/panel/Panel.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& values, int v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// The kinds whose values a panel lists and caches.
bool HoldsValues(ItemType type) {
    return type == ItemType::Check || type == ItemType::Edit || type == ItemType::Range ||
           type == ItemType::PatchSelector;
}

// Gives null for a kind that is not listed and also for a listed control without the interface, so
// callers test the result.
IValueHolder* Holder(IMidiCtrl& ctrl) {
    return HoldsValues(ctrl.type()) ? dynamic_cast<IValueHolder*>(&ctrl) : nullptr;
}

} // namespace

void Panel::changeEnabling(IMidiCtrl* source) {
    const CommonInfo& from = *source->gInfo();
    // Rules name their source by title or id, so no rule can refer to a control that has neither.
    if (from.title.empty() && from.id.empty())
        return;
    const ItemType kind = source->type();
    if (kind != ItemType::Check && kind != ItemType::Edit)
        return;
    IValueHolder* holder = dynamic_cast<IValueHolder*>(source);
    const std::vector<int> held = holder != nullptr ? holder->heldValues() : std::vector<int>{};
    int v = held.empty() ? -1 : held.front();
    std::string text;
    if (kind == ItemType::Check) {
        // A check box without a value has v at -1 and is treated as 0, so the rules still run for
        // it.
        v = std::max(v, 0);
    } else {
        // An edit without a value, or holding -1, leaves the controls in their present state.
        if (v == -1)
            return;
        text = source->widget()->text();
    }
    // An empty reference must not match, or a source without an id would drive each control that
    // has no rule.
    const auto names = [&](const std::string& ref) {
        return !ref.empty() && (ref == from.title || ref == from.id);
    };
    bool layoutChanged = false;
    forEachControl([&](IMidiCtrl& ctrl) {
        const CommonInfo& info = *ctrl.gInfo();
        if (names(info.enable)) {
            // Prefixes replace the value test and compare the edit's text: prefix "Saw" is met by
            // "Saw 2". For a check box the text is empty, so a control with prefixes keeps its
            // state.
            if (info.enable_prefixes.empty()) {
                ctrl.setEnabled(Contains(info.enable_values, v));
            } else if (!text.empty()) {
                ctrl.setEnabled(std::any_of(
                    info.enable_prefixes.begin(), info.enable_prefixes.end(),
                    [&](const std::string& prefix) { return text.starts_with(prefix); }));
            }
        }
        if (names(info.show)) {
            // With hide_values {0}, 0 hides the control and 5 shows it, whatever show_values says.
            const bool visible = info.hide_values.empty() ? Contains(info.show_values, v)
                                                          : !Contains(info.hide_values, v);
            setHiddenByRules(&ctrl, !visible);
            ctrl.widget()->setVisible(visible);
            layoutChanged = true;
        }
    });
    // The window is laid out once after the loop, and not at all when only enabling was affected.
    if (layoutChanged)
        parent()->updateLayout();
}

void Panel::requestGroup(int group) {
    RequestGroup(m_controls, device(), group);
}

void Panel::cacheGroup(int group) {
    m_cache.clear();
    forEachControl([&](IMidiCtrl& ctrl) {
        const int own = ctrl.gInfo()->group;
        // Group -1 takes each control that holds values and group 2 takes those marked 2. Group 0
        // takes none, as 0 marks a control outside the groups.
        if (group != -1 && (own == 0 || own != group))
            return;
        if (const IValueHolder* holder = Holder(ctrl))
            m_cache.push_back({&ctrl, holder->heldValues()});
    });
}

void Panel::restoreCache() {
    // A send may run the hub's hooks; the cache is walked by copy.
    const std::vector<CacheEntry> cache = m_cache;
    // A hook may unload the controls during a send, which would leave the remaining entries
    // pointing at dead ones. Both this watch and the copy are locals, so the test before each
    // entry does not touch the panel itself.
    const std::weak_ptr<char> loaded = m_loaded;
    for (const CacheEntry& entry : cache) {
        if (loaded.expired())
            return;
        if (IValueHolder* holder = Holder(*entry.ctrl))
            holder->sendHeldValues(entry.values);
    }
}

// The values form one flat list in the order of the controls. A control holding two values adds
// two, with nothing marking where one control ends.
std::vector<int> Panel::getValues() const {
    std::vector<int> values;
    forEachControl([&](IMidiCtrl& ctrl) {
        if (const IValueHolder* holder = Holder(ctrl)) {
            const std::vector<int> held = holder->heldValues();
            values.insert(values.end(), held.begin(), held.end());
        }
    });
    return values;
}

void Panel::resetValues() {
    forEachControl([](IMidiCtrl& ctrl) { ctrl.resetValues(); });
}

void Panel::setDeleted(bool deleted) {
    m_deleted = deleted;
    // An item with "no_disable" keeps its own flag (IMidiCtrl::setDeleted leaves it alone).
    forEachControl([deleted](IMidiCtrl& ctrl) { ctrl.setDeleted(deleted); });
    redraw();
}

void Panel::selectTab(int tab) {
    // The tab is remembered even while the panel is hidden. TabPanel::onShow applies it again once
    // the panel is shown.
    m_currentTab = tab;
    if (!isVisible())
        return;
    forEachControl([this, tab](IMidiCtrl& ctrl) {
        const int own = ctrl.gInfo()->tabIndex;
        // With tab 1 selected, controls of tab 1 and those with -1 are shown and those of tab 0
        // are hidden. A rule that hides a control overrides its tab.
        ctrl.widget()->setVisible((tab == -1 || own == -1 || own == tab) && !hiddenByRules(&ctrl));
    });
    if (ui::BoxLayout* root = widgetLayout())
        root->reposition();
    redraw();
}

bool Panel::hiddenByRules(const IMidiCtrl* ctrl) const {
    return std::find(m_hiddenByRules.begin(), m_hiddenByRules.end(), ctrl) != m_hiddenByRules.end();
}

// Keeps each control in the list at most once, so hiding one twice and showing it once leaves it
// shown.
void Panel::setHiddenByRules(const IMidiCtrl* ctrl, bool hidden) {
    if (!hidden)
        std::erase(m_hiddenByRules, ctrl);
    else if (!hiddenByRules(ctrl))
        m_hiddenByRules.push_back(ctrl);
}

void Panel::showControl(IMidiCtrl* ctrl, bool visible) {
    const int own = ctrl->gInfo()->tabIndex;
    // A request to show a control of another tab is dropped, as it would appear among the controls
    // of the current one. Hiding goes through whatever the tab.
    if (visible && m_currentTab != -1 && own != -1 && own != m_currentTab)
        return;
    ctrl->widget()->setVisible(visible);
}
