#pragma once

#include "editor/controls/params/CommonInfo.h"
#include "editor/controls/params/ParamInfo.h"

#include <array>
#include <string>

// The records of the check box, button and drawbar items: the common attributes, the parameter,
// then the kind's own attributes.
struct CheckInfo : CommonInfo, ParamInfo {
    bool solo = false;
    bool mute = false;
    std::string what;
    bool header = false;
    bool modern = false;
    bool invert = false;
};

struct ButtonInfo : CommonInfo, ParamInfo {
    int value = 0;
    bool flat = false;
    std::string icon;
    int icon_size = 0;
};

struct DrawbarInfo : CommonInfo, ParamInfo {
    std::array<int, 9> drawbar_values{};
};
