#include "editor/controls/params/CommonInfo.h"

void CommonInfo::setKey(std::string_view text) {
    key = std::string(text);
    keyCode = 0;
}
