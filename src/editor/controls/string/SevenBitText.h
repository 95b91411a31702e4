#pragma once

#include <string>
#include <string_view>

// The piano stores a name as one 7-bit character per parameter; these turn the texts of the
// screen into such characters and back.

// The text with every UTF-8 sequence replaced by one '?'. A byte that can only continue a
// sequence, standing where a character should start, ends the text there: what follows it is
// no text the piano could show. A sequence cut off at the end takes what is left and no more.
std::string ToSevenBit(std::string_view text);

// True for the characters the piano shows as themselves: ASCII 0x20..0x7E, whatever the locale.
bool IsPrintableAscii(unsigned char c);

// The text without its trailing spaces.
std::string_view CutTrailingSpaces(std::string_view text);
