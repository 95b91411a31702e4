#include "editor/controls/params/CommonInfo.h"

#include "core/text/StringUtils.h"

namespace {

// The key code of F0; F1 to F35 follow it in the key numbering of KeyEvent.
constexpr uint32_t kFunctionKeyBase = 0x0100002F;

} // namespace

void CommonInfo::setKey(std::string_view text) {
    key = std::string(text);
    if (text.empty())
        keyCode = 0;
    else if (text.front() != 'F')
        keyCode = int(static_cast<signed char>(text.front()));
    else
        keyCode = int(kFunctionKeyBase + uint32_t(qv::stoi(text.substr(1))));
}
