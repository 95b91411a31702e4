#pragma once

#include <cstdint>

// The bounds of one load, shared with the nested panels and the rows of tabbed panels it
// builds, whichever panel it starts from: definitions that nest themselves or repeat without
// end stop at a cap instead of building without end.
struct LoadBounds {
    int depth = 0;
    int64_t passes = 1;
    int64_t elements = 0;
    bool stopped = false;
};
