#pragma once

#include "core/graphics/Color.h"

// How the patch lists mark patches that take part in dependencies: colour1 a patch that other
// patches use, colour2 a patch that uses others, colour3 one that does both. The librarian's
// delegate keeps them (settings "Dependencies", "Color1", "Color2", "Color3").
struct DependencyOptions {
    bool colorize = false;
    Color color1;
    Color color2;
    Color color3;
};
