/*
 * Tells tests which sound parameters a MIDI controller number moves on the simulated piano, and
 * which section's voice a knob selects. The two lookups complement each other: the voice
 * controllers 12, 18 and 29 have no entry in the parameter table, as they choose a voice instead
 * of setting a single address.
 */
#include "support/piano/PianoControllers.h"

#include <map>

namespace kvtest {

namespace {

// The table is built on the first call and not changed afterwards. Some addresses can be reached
// in two ways: 81, 82 and 83 each move one of the three addresses that 91 moves together, and 77,
// 78 and 79 do the same for 93.
const std::map<int, std::vector<uint32_t>>& ControllerParams() {
    // Section voice and mix, Piano detail, E.Piano amp and effects, Sub organ and envelope,
    // Common effects and volume, master EQ; 91 and 93 move the sends of all three sections.
    static const std::map<int, std::vector<uint32_t>> params{
        {13, {0x50000A}},
        {14, {0x50000B}},
        {15, {0x501000}},
        {16, {0x501004}},
        {17, {0x501006}},
        {19, {0x50010A}},
        {20, {0x50010B}},
        {21, {0x501110}},
        {22, {0x501111}},
        {23, {0x501108}},
        {24, {0x50110A}},
        {25, {0x50110B}},
        {26, {0x50110C}},
        {27, {0x50110E}},
        {28, {0x50110F}},
        {30, {0x50020A}},
        {31, {0x50020B}},
        {68, {0x501214}},
        {72, {0x501219}},
        {73, {0x501218}},
        {75, {0x501216}},
        {76, {0x501217}},
        {77, {0x500016}},
        {78, {0x500116}},
        {79, {0x500216}},
        {80, {0x460027}},
        {81, {0x500017}},
        {82, {0x500117}},
        {83, {0x500217}},
        {85, {0x46002B}},
        {87, {0x204010}},
        {88, {0x204008}},
        {89, {0x204009}},
        {90, {0x204000}},
        {92, {0x460026}},
        {102, {0x500007}},
        {103, {0x500008}},
        {104, {0x500009}},
        {105, {0x501005}},
        {106, {0x500107}},
        {107, {0x500108}},
        {108, {0x500109}},
        {109, {0x501109}},
        {110, {0x50110D}},
        {111, {0x500207}},
        {112, {0x500208}},
        {113, {0x500209}},
        {114, {0x501215}},
        {115, {0x460024}},
        {116, {0x460025}},
        {117, {0x460028}},
        {91, {0x500017, 0x500117, 0x500217}},
        {93, {0x500016, 0x500116, 0x500216}},
    };
    return params;
}

} // namespace

const std::vector<uint32_t>& PianoControllerParams(int controller) {
    // Static, because the function returns a reference, which must stay valid after the call.
    static const std::vector<uint32_t> none;
    const auto found = ControllerParams().find(controller);
    // Both choices are const vectors that outlive the call, so the expression yields a reference
    // and copies nothing. An unknown controller gives the empty list.
    return found == ControllerParams().end() ? none : found->second;
}

// The result numbers the sections as KvPianoSound::setVoice expects them, 0 to 2. Test for -1
// before passing it on, since it would index outside the voice tables there.
int PianoVoiceKnobSection(int controller) {
    switch (controller) {
    case 12:
        return 0;
    case 18:
        return 1;
    case 29:
        return 2;
    default:
        return -1;
    }
}

} // namespace kvtest
