#pragma once

// The music and numeric helpers: note names and the computer-keyboard map, the tap-tempo
// meter, typed field pointers, value and easing curves, animation, random numbers and the
// pattern-based entry parser.
#include "core/Animation.h"
#include "core/Easing.h"
#include "core/EntryParser.h"
#include "core/NoteNames.h"
#include "core/RandomMT.h"
#include "core/TempoChrono.h"
#include "core/ValueCurves.h"
#include "core/VarPointer.h"
