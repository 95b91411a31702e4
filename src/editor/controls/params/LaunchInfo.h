#pragma once

#include "midi/messages/Iter.h"

#include <string>

class BulkDump;

// What a panel item opens in a panel dialog: the section to show, how the launching value picks
// its nested section, and how the dialog runs. A plain value; the dump is not owned.
struct LaunchInfo {
    // Writes the launching data into section_value in the format subsection names ("dec" or
    // "hex", empty otherwise); true when the text changed.
    bool setSectionValue(int data);

    int color_settings_id = 0;
    Iter iter;
    int address_offset = 0;
    std::string section;
    std::string subsection;
    std::string section_value;
    std::string flag;
    int colwidth = 0;
    bool modal = false;
    BulkDump* dump = nullptr;
    bool offline = false;
};
