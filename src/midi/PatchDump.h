#pragma once

#include "midi/BulkDump.h"

#include <string>

// One program of the instrument held as a bulk dump, with the user's comment.
class PatchDump : public BulkDump {
public:
    using BulkDump::BulkDump;

    std::string m_comment;
};
