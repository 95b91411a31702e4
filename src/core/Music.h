#pragma once

// The music and numeric helpers: note names and the computer-keyboard map, the tap-tempo
// meter, typed field pointers, value and easing curves, animation and random numbers.
#include "core/Animation.h"
#include "core/Easing.h"
#include "core/NoteNames.h"
#include "core/RandomMT.h"
#include "core/TempoChrono.h"
#include "core/ValueCurves.h"
#include "core/VarPointer.h"
