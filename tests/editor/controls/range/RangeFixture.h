#pragma once

#include "../ctrls/CtrlFixture.h"
#include "editor/controls/range/MidiRange.h"
#include "ui_dialogs/values/FakePointer.h"

namespace kvtest {

// The high end's address: the one after the low end's.
inline constexpr uint32_t kHighAddress = kAddress + 1;

// Ranges over the rig's panel whose hidden-pointer drags go to a fake pointer.
class RangeTest : public CtrlTest {
protected:
    // "Keys": 0..max at kAddress (low) and kHighAddress (high).
    static RangeInfo item(int max = 127) {
        RangeInfo info = ParamItem<RangeInfo>("Keys", max);
        info.paramHigh = info;
        info.paramHigh.address = kHighAddress;
        return info;
    }
    // A key range: both ends are note numbers, so the ends can be learnt.
    static RangeInfo noteItem() {
        RangeInfo info = item();
        info.note = true;
        info.paramHigh.note = true;
        return info;
    }
    MidiRange& range(const RangeInfo& info) {
        MidiRange& r = rig.panel.make<MidiRange>(rig.window, info, pointer);
        r.setRect({0, 0, 90, 22});
        return r;
    }
    void setModifiers(int modifiers) { rig.app.services().modifiers = modifiers; }

    FakePointer pointer;
};

} // namespace kvtest
