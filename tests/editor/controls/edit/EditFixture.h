#pragma once

#include "../ctrls/CtrlFixture.h"
#include "editor/controls/edit/MidiEdit.h"

#include <chrono>

namespace kvtest {

// An edit control of the fake panel with a clock the test moves by hand.
class EditTest : public CtrlTest {
protected:
    using Clock = MidiEdit::Clock;

    MidiEdit& edit(const EditInfo& info) {
        MidiEdit& e = rig.panel.make<MidiEdit>(rig.window, info);
        e.now = [this] { return clock; };
        return e;
    }
    // A plain field "Level" of 0..max at kAddress.
    static EditInfo item(int max = 127) { return ParamItem<EditInfo>("Level", max); }
    static EditInfo combo(int max = 127) {
        EditInfo info = item(max);
        info.combo = true;
        return info;
    }
    // A field of 0..127 on the controller of the channel, without an address.
    static EditInfo controllerItem(int controller, int channel) {
        EditInfo info = item();
        info.address = MidiParam::kNoAddress;
        info.controller = int8_t(controller);
        info.channel = int8_t(channel);
        return info;
    }
    void runPosted() { rig.app.app().processAsioEvents(); }

    Clock::time_point clock = Clock::time_point{} + std::chrono::hours(1);
};

} // namespace kvtest
