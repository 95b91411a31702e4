#pragma once

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "editor/controls/params/CommonInfo.h"
#include "editor/controls/params/ParamInfo.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Widget.h"

#include <concepts>
#include <string>

namespace ctrl_detail {
// The toolkit's standard control height in UI units (fixed metric 8).
inline constexpr int kControlHeightMetric = 8;
// The alpha factor of the dimmed titles and texts of inactive controls.
inline constexpr float kDimmed = 96.0f / 255.0f;
// The weight added to the font of a bold title or text.
inline constexpr int kBoldDelta = 300;
} // namespace ctrl_detail

// A panel control made of a widget class (Base: ui::Widget, ui::Button or ui::Label), an item
// kind and its item record (Info, a CommonInfo with the kind's own fields), which the control
// copies and owns. It gives what every kind shares: the binding to the device and the panel,
// the tool tip from the item's tip, title and key, the default size in the panel's layout, the
// focus notice to the hub, the accessibility name, and paramChanged, the common tail of a user
// change. Each kind derives one class from its instance.
template <class Base, ItemType Kind, class Info>
class MidiCtrl : public IMidiCtrl, public Base {
public:
    MidiCtrl(ui::Window& window, IMidiDeviceClient* client,
             const Info& info) requires std::derived_from<Base, ui::Button>
        : IMidiCtrl(client), Base(std::string(), window), m_info(info) {
        setItemTip();
    }
    MidiCtrl(ui::Window& window, IMidiDeviceClient* client,
             const Info& info) requires std::derived_from<Base, ui::Label>
        : IMidiCtrl(client), Base(window), m_info(info) {
        setItemTip();
    }
    MidiCtrl(ui::Window& window, IMidiDeviceClient* client,
             const Info& info) requires(!std::derived_from<Base, ui::Button> &&
                                        !std::derived_from<Base, ui::Label>)
        : IMidiCtrl(client), Base(window, std::string()), m_info(info) {
        setItemTip();
    }

    // The control's enabled flag, which the panel's rules set (the widget follows it and the
    // deleted flag); the widget's own flag is reached through widget().
    using IMidiCtrl::setEnabled;

    ui::Widget* widget() const override {
        return const_cast<ui::Widget*>(static_cast<const ui::Widget*>(this));
    }
    ItemType type() const override { return Kind; }
    const CommonInfo* gInfo() const override { return &m_info; }
    const Info& info() const { return m_info; }
    void setLaunchIter(int index) override { m_info.iter.setTail(index); }

    // True when a panel of the chain from the control's panel outwards is no ghost.
    bool isOnPanel() const override {
        for (const ICtrlPanel* p = panel(); p != nullptr; p = p->enclosingPanel())
            if (!p->isGhost())
                return true;
        return false;
    }
    // The item's width in UI units, else its explicit width value, else the base's default.
    int defaultWidth() const override {
        if (m_info.width > 0)
            return int(float(m_info.width) * this->scaleUIX());
        if (m_info.dynWidth)
            return m_info.dynWidth->value(*this);
        return Base::defaultWidth();
    }
    // Several rows take the control height and the panel's row spacing each (less one
    // spacing); one row the item's height, else the control height.
    int defaultHeight() const override {
        const int h = this->getMetric(ui::Scaler::Metrics(ctrl_detail::kControlHeightMetric));
        int units = m_info.height > 0 ? m_info.height : h;
        if (m_info.rows >= 2) {
            const int s = panel() != nullptr ? panel()->spacingY() : 0;
            units = (h + s) * m_info.rows - s;
        }
        return int(float(units) * this->scaleUIX());
    }
    // Tells the hub later, once the focus change is complete; nothing once the control died.
    void onSetFocus() override {
        if (panel() == nullptr)
            return;
        if (CoreApp* app = CoreApp::instance())
            app->post(m_ctrlAlive.guard([this] { onFocus(panel()); }));
    }
    std::string accessibilityName() const override { return accessibilityInfo(); }

    // After a user change was sent: the value goes into the dump the panel edits, and the
    // panel's parameter-changed signal is emitted. Off the main thread the whole call is
    // posted there (with copies), so no worker writes the dump the main thread reads; a
    // control gone by then does nothing.
    void paramChanged(const ParamInfo& param, int value) {
        ICtrlPanel* p = panel();
        if (p == nullptr)
            return;
        if (CoreApp* app = CoreApp::instance(); app != nullptr && !app->isMainThread()) {
            app->post(m_ctrlAlive.guard([this, param, value] { paramChanged(param, value); }));
            return;
        }
        if (BulkDump* dump = p->editBufferDump())
            param.updateDump(*dump, value);
        p->paramChangedSignal()(param, value);
    }

    // True when the constructor gave the widget a tip from the item.
    bool fixedTip() const { return m_fixedTip; }

protected:
    Info m_info;

private:
    void setItemTip() {
        std::string tip = m_info.tip;
        if (!m_info.key.empty())
            tip =
                qv::sprintf("%s (%s)", m_info.tip.empty() ? m_info.title : m_info.tip, m_info.key);
        if (!tip.empty()) {
            this->setTip(tip);
            m_fixedTip = true;
        }
    }

    bool m_fixedTip = false;
};
