#pragma once

#include "core/text/StringUtils.h"

#include <string>
#include <string_view>

// The user's name files of banks and tables: a section titled with the bank's or table's name
// and one "=name" line per position.

// Writes the section through WriteFileAtomically: a failed write leaves the old file whole and
// gives false. Line breaks inside a name become spaces and an over-long name is cut, so that
// every name reads back at its own position; an empty name is written as a numbered empty item.
bool WriteUserNames(const std::string& path, std::string_view section,
                    const qv::vector<std::string>& names);

// The items of the named section of the file, in order; none when the file or the section is
// missing. A damaged file is read up to its first line too long for the INI reader, since the
// reader would skip that line and every later name would land one position too low.
qv::vector<std::string> ReadUserNames(const std::string& path, std::string_view section);
