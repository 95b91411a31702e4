/*
 * Turns a panel into a row of labels that names the controls of another panel, source. A control
 * outside a group gets a label as wide as its widget, while neighbours that share a multi_title
 * get one label spanning them. The source has to be loaded first, since its controls are read
 * once, here.
 */
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/panels/panel/Panel.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"

#include <functional>
#include <span>
#include <vector>

namespace {

// The gap between the items of a row, in UI units.
constexpr int kGap = 2;

} // namespace

void Panel::loadAsHeader(const Panel& source) {
    initPanel({}, Iter());
    // createLabel drops labels in a horizontal panel unless this flag is set, so it has to come
    // before the first label is made.
    m_headerRow = true;
    m_row = new ui::HLayout(this);
    m_row->setMargins(ui::Margins());
    m_row->setSpacing(kGap);
    // The rows start with their caption strip; the labels line up with what follows it.
    m_row->addSpacer(*parent(), captionWidth());
    m_row->addSpacer(*parent(), kGap);

    const std::span<IMidiCtrl* const> ctrls = source.controls();
    const auto ownLabel = [this](const IMidiCtrl& ctrl) {
        LabelInfo label;
        static_cast<CommonInfo&>(label) = *ctrl.gInfo();
        const ui::Widget* widget = ctrl.widget();
        label.dynWidth = ui::dynWidth(widget);
        label.width = 0;
        label.height = 0;
        label.bold = false;
        label.center = ctrl.type() == ItemType::Knob || ctrl.type() == ItemType::Check;
        createLabel(m_row, label);
    };
    size_t i = 0;
    while (i < ctrls.size()) {
        const std::string& multi = ctrls[i]->gInfo()->multi_title;
        if (multi.empty()) {
            ownLabel(*ctrls[i]);
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < ctrls.size() && ctrls[end]->gInfo()->multi_title == multi)
            ++end;
        std::vector<const ui::Widget*> run;
        for (size_t k = i; k < end; ++k)
            run.push_back(ctrls[k]->widget());
        LabelInfo label;
        label.title = multi;
        // The function is kept and called later, so run is captured by value. It still holds plain
        // pointers, and the source's widgets must outlive it. Three widgets of 40 with a gap that
        // resolves to 2 give 120 + 2 * 2 = 124.
        label.dynWidth = ui::DynValue(std::function<int()>([this, run] {
            int width = 0;
            for (const ui::Widget* widget : run)
                width += widget->defaultWidth();
            return width + int(run.size() - 1) * ui::DynValue(kGap).value(*this);
        }));
        createLabel(m_row, label);
        if (end >= ctrls.size())
            break;
        ownLabel(*ctrls[end]);
        i = end + 1;
    }
    fit();
}
