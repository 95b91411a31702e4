/*
 * Gives 0 for every colour name; the argument is never read.
 */
#include "midi/hub/IPanel.h"

uint32_t StringToColors(std::string_view /*name*/) {
    return 0;
}
