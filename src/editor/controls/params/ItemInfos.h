#pragma once

#include "core/text/StringUtils.h"
#include "editor/controls/params/CommonInfo.h"
#include "editor/controls/params/ParamInfo.h"

#include <array>
#include <functional>
#include <string>

// The records of the eleven item kinds: the common attributes, the kind's parameters, then the
// kind's own attributes. Plain values that each control copies.

struct LabelInfo : CommonInfo {
    bool header = false;
    bool center = false;
    bool ralign = false;
};

struct ButtonInfo : CommonInfo, ParamInfo {
    int value = 0;
    bool flat = false;
    std::string icon;
    int icon_size = 0;
};

// The second parameter is the "address2" one; it keeps the reader's defaults when the item has
// none.
struct EditInfo : CommonInfo, ParamInfo {
    ParamInfo param2;
    bool combo = false;
    bool radio = false;
    int radio_rows = 1;
    bool tempo = false;
    bool piano = false;
    std::string image;
};

struct KnobInfo : CommonInfo, ParamInfo {
    bool spot = false;
    int margin = 0;
    bool value_title = false;
    bool bottom = false;
};

// The first parameter is the low end, paramHigh the high end.
struct RangeInfo : CommonInfo, ParamInfo {
    ParamInfo paramHigh;
    bool piano = false;
    bool no_reverse = false;
};

struct StringInfo : CommonInfo, ParamInfo {
    int chars = 0;
    bool bulk = false;
    std::string text;
    bool small = false;
};

struct CheckInfo : CommonInfo, ParamInfo {
    bool solo = false;
    bool mute = false;
    std::string what;
    bool header = false;
    bool modern = false;
    bool invert = false;
};

struct PatchEditInfo : CommonInfo, ParamInfo {
    std::string banks;
    std::string category_section;
    bool no_names = false;
    bool change_on_byte = false;
    bool disable_send = false;
    bool disable_browse = false;
    bool allow_off = false;
    // The name of a patch number, for the selector's menus; empty for none.
    std::function<std::string(int)> patchName;
    int chars = 0;
};

struct EgInfo : CommonInfo {
    bool small = false;
    bool step = false;
    int fixed_time = 0;
    std::string nodes;
    std::string label1 = "Time";
    std::string label2 = "Level";
};

struct DrawbarInfo : CommonInfo, ParamInfo {
    std::array<int, 9> drawbar_values{};
};

// The extensions (without the dot) of the files the field offers: "ext", ";"-separated.
struct FileEditInfo : CommonInfo {
    qv::vector<std::string> extensions;
};
