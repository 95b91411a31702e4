#pragma once

#include "core/app/CoreApp.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/panels/panel/Panel.h"
#include "support/QueuePump.h"
#include "support/controls/ControlRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {

using Log = std::vector<std::string>;

// The address the tests give their parameters; the KV piano holds it.
inline constexpr uint32_t kAddress = 0x460010;

// A caption label: the kind the lookups pass over unless labels are asked for.
class StandInLabel : public MidiCtrl<ui::Label, ItemType::Label, LabelInfo> {
public:
    using MidiCtrl::MidiCtrl;
    void setParamsIter(const Iter&) override {}
};

struct StandInEditInfo : CommonInfo, ParamInfo {};

// An edit-kind control that holds a value and shows a text, as the enabling rules read them.
class StandInEdit : public MidiCtrl<ui::Widget, ItemType::Edit, StandInEditInfo>,
                    public IValueHolder {
public:
    using MidiCtrl::MidiCtrl;
    void setParamsIter(const Iter&) override {}
    std::vector<int> heldValues() const override { return {value}; }
    void sendHeldValues(const std::vector<int>&) override {}

    int value = -1;
};

// A control record with a title and a one-byte parameter at the address, range 0..max.
template <class Info>
Info Item(const std::string& title, int max = 1, uint32_t address = kAddress) {
    Info info;
    info.title = title;
    info.address = address;
    info.max = max;
    return info;
}

// A vertical panel on the rig's window, working for the rig's hub and device.
class PanelTest : public testing::Test {
protected:
    // A control of type C made from the record and added to the panel, which owns it.
    template <class C, class Info>
    C& add(const Info& info, Panel* to = nullptr) {
        Panel& target = to != nullptr ? *to : *panel;
        auto ctrl = std::make_unique<C>(rig.window, &target, info);
        C& made = *ctrl;
        target.addControl(nullptr, std::move(ctrl));
        return made;
    }
    MidiCheckBox& check(const std::string& title) {
        return add<MidiCheckBox>(Item<CheckInfo>(title));
    }

    // Runs everything posted so far: a marker posted last has run.
    static void drain() {
        bool ran = false;
        CoreApp::instance()->post([&ran] { ran = true; });
        PumpUntil([&ran] { return ran; }, kAnswerMs);
    }

    ControlRig rig;
    std::unique_ptr<Panel> panel = std::make_unique<Panel>(rig.window, ui::Vertical);
};

} // namespace kvtest
