#pragma once

#include <string_view>
#include <vector>

class XmlElement;

// A value list of the panel definitions: the pieces between '|', each an optional '-' and
// decimal digits (anything else gives 0); an empty text gives no values.
std::vector<int> parse_values(std::string_view text);

// An item size of the panel definitions in UI units, times the single-precision factor 1.18 and
// truncated: 90 units become 106, 50 become 58.
int ScaledItemSize(int units);

// A flag of the panel definitions: set when the attribute's number is not 0 (absent gives 0).
bool FlagAttribute(const XmlElement& element, std::string_view name);
