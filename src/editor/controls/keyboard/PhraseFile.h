#pragma once

#include <string>
#include <string_view>

// The text (UTF-8) with every letter of the Latin-1 and Latin Extended-A ranges, of the Greek
// and of the Russian alphabet written with plain Latin letters (é as e, ß as ss, Ж as Zh,
// λ as l). Characters that have no such spelling, bytes that are no UTF-8, control characters
// and the path separators '/' and '\' become '_', so the result is always one file name.
std::string TransliterateToLatin(std::string_view text);

// Where the keyboard dialog keeps its phrase: "<configuration folder>/<program title>.mid",
// the title transliterated to Latin letters so that each program keeps its own phrase under
// a name any file system takes. Empty without an application core.
std::string PhraseFilePath();
