#pragma once

// The music and numeric helpers: note names and the computer-keyboard map, the tap-tempo
// meter, typed field pointers, value and easing curves, animation, random numbers and the
// pattern-based entry parser.
#include "core/music/Animation.h"
#include "core/music/Easing.h"
#include "core/music/EntryParser.h"
#include "core/music/NoteNames.h"
#include "core/music/RandomMT.h"
#include "core/music/TempoChrono.h"
#include "core/music/ValueCurves.h"
#include "core/music/VarPointer.h"
