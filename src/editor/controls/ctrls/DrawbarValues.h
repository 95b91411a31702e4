#pragma once

#include <array>
#include <string_view>

// The device data of the nine drawbar positions from a "drawbar_values" text: the pieces
// between ";" in order, each an unsigned decimal number. A piece that is empty or holds any
// other character than a digit gives 0, as do missing pieces; a number too large for an int
// gives the largest int. Pieces after the ninth are ignored.
std::array<int, 9> ParseDrawbarValues(std::string_view text);
