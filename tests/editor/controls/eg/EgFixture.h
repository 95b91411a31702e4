#pragma once

#include "../ctrls/CtrlFixture.h"
#include "editor/controls/eg/MidiEgCtrl.h"

#include <string>

namespace kvtest {

// The Sub envelope of the piano: a fixed start, attack time, decay time and sustain level, a
// hold that keeps the sustain level and a release time.
inline constexpr const char* kSubNodes =
    ";;adjust=0 default=0;adjust=0 default=0|attack;A;address=501218;adjust=0 default=127|"
    "decay;D;address=501216;address=501217|hold;S;adjust=0 default=64;watch=-1|"
    "release;R;address=501219;adjust=0 default=0";

class EgTest : public CtrlTest {
protected:
    void SetUp() override { MidiEgCtrl::m_clipboard.nodes.clear(); }
    void TearDown() override { MidiEgCtrl::m_clipboard.nodes.clear(); }

    // An envelope of the nodes text, 208 x 160 at a UI unit of 1: margin 8, legend band 56,
    // graph 8..199 across and 8..96 down.
    MidiEgCtrl& eg(const std::string& nodes, int fixedTime = 0, bool small = false) {
        EgInfo info;
        info.title = "Env";
        info.nodes = nodes;
        info.fixed_time = fixedTime;
        info.small = small;
        MidiEgCtrl& e = rig.panel.make<MidiEgCtrl>(rig.window, info);
        e.setRect({0, 0, 208, 160});
        return e;
    }
};

} // namespace kvtest
