#pragma once

#include <cstdint>
#include <vector>

// The parameters the editor asks the piano for when the piano reports a move of one of its
// controllers: the controller tells which knob moved, the reply carries the new value. Empty
// for controllers that stand for no parameter.
const std::vector<uint32_t>& ControllerRequests(int controller);

// Controllers after which the whole edit buffer is read again (a while after the last one).
bool ControllerRereadsSound(int controller);
