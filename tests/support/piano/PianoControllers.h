#pragma once

#include <cstdint>
#include <vector>

namespace kvtest {

// The simulated piano's front-panel knobs and switches that report themselves as controllers,
// by controller number. The piano's own list, kept apart from the programs' so that the tests
// compare two accounts of the instrument instead of one with itself.

// The edit-buffer parameters the controller's knob moves, in order; empty for a controller that
// moves no parameter of its own (the voice knobs among them).
const std::vector<uint32_t>& PianoControllerParams(int controller);

// The section (0 Piano, 1 E.Piano, 2 Sub) whose voice the controller's knob picks; -1 when the
// controller is no voice knob.
int PianoVoiceKnobSection(int controller);

} // namespace kvtest
