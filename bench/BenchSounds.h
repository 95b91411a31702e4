#pragma once

class PatchDump;

// A whole KV sound (header, the 12 blocks, footer) whose data follow from the seed, named
// "Sound <seed>" with the comment "Bench".
void MakeBenchSound(PatchDump& dump, int seed);
