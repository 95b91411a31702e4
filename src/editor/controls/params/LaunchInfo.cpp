#include "editor/controls/params/LaunchInfo.h"

bool LaunchInfo::setSectionValue(int data) {
    (void)data;
    return false;
}
