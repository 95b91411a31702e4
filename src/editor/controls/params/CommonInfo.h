#pragma once

#include "editor/controls/params/LaunchInfo.h"
#include "ui/layout/LayoutValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The attributes every panel item has, after the panel it may open.
struct CommonInfo : LaunchInfo {
    // Stores the key text and the key code it stands for: a function key for "F" and a number,
    // the first character otherwise, 0 for no key.
    void setKey(std::string_view text);

    int tabIndex = -1;
    int width = 0;
    std::optional<ui::DynValue> dynWidth;
    bool expand_x = false;
    bool expand_y = false;
    int height = 0;
    int rows = 0;
    bool use = false;
    std::string enable;
    std::vector<int> enable_values;
    std::vector<std::string> enable_prefixes;
    std::string show;
    std::vector<int> show_values;
    std::vector<int> hide_values;
    bool initially_hidden = false;
    bool initially_deleted = false;
    bool no_disable = false;
    bool no_title = false;
    int request = 0;
    int group_cache = 0;
    int group = 0;
    bool bold = false;
    bool right_click = false;
    std::string title;
    std::string multi_title;
    std::string id;
    std::string tip;
    std::string description;
    int index = 0;
    std::string key;
    int keyCode = 0;
};
