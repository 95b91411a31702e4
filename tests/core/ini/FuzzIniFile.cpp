#include "core/ini/IniFile.h"

#include <cstdlib>

// INI text from outside: reading must never crash, loop or grow a section past its bound.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.addString(std::string_view(reinterpret_cast<const char*>(data), size));
    ini.addString(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, section] : ini.m_sections) {
        if (section->items().size() > size_t(IniSection::kMaxItems))
            std::abort();
        (void)section->printTitle();
        (void)section->intValue(0);
        (void)ini.getSectionNames(section->group());
    }
    return 0;
}
