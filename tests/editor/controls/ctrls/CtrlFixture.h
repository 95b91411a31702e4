#pragma once

#include "editor/controls/params/ItemInfos.h"
#include "support/controls/ControlRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

using Log = std::vector<std::string>;

// The address the tests give their parameters; the KV piano holds it.
inline constexpr uint32_t kAddress = 0x460010;

// A record of the kind with a title and a one-byte parameter at kAddress with the range 0..max.
template <class Info>
Info ParamItem(const std::string& title, int max, uint32_t address = kAddress) {
    Info info;
    info.title = title;
    info.address = address;
    info.size = 1;
    info.max = max;
    return info;
}

class CtrlTest : public testing::Test {
protected:
    ControlRig rig;
};

} // namespace kvtest
