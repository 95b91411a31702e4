#pragma once

#include <array>
#include <string>
#include <string_view>

// MIDI note names, indexed by note number 0 to 127: the pitch name with sharps (NOTENAMES) or
// flats (NOTENAMES2) followed by the octave, note 60 being C3.
extern const std::array<std::string, 128> NOTENAMES;
extern const std::array<std::string, 128> NOTENAMES2;

// The name of a note; empty outside 0 to 127.
std::string PrintNote(int note);
// "C3 (60)"; "### 128" outside 0 to 127.
std::string DumpNote(int note);
// The note number of a name such as "c#3", "Db3" or "Cb4" (white space ignored, first letter
// in any case); -1 when the text names no note from 0 to 127.
int ParseNote(std::string_view text);
// The note that a key of the computer keyboard plays (upper-case letters), -1 for other keys.
int KeyToNote(int key);
