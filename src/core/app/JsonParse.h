#pragma once

#include "core/app/RapidJson.h"

#include <string_view>

// The deepest nesting of objects and arrays read, the root counted. Settings nest a few levels;
// a deeper document is damaged, and the pretty writer, which indents each level, would turn a
// small one into a huge file.
inline constexpr int kMaxJsonDepth = 16;

// Parses a JSON text into the document, iteratively (a deeply nested hand-edited file must not
// exhaust the stack). Numbers are read from their own text: integers that fit 64 bits stay
// integers, every other number is the double nearest to its text, so a number written back
// reads as the same value and saving again changes nothing. A number too large for a double is
// an error; one too small to be told from zero reads as zero. A NUL byte anywhere and a
// byte-order mark cut short are errors too (a whole one is skipped), and so is nesting deeper
// than kMaxJsonDepth levels. False on any error; the document is then unspecified.
bool ParseJsonExactly(std::string_view text, rapidjson::Document& doc);
