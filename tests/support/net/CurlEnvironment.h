#pragma once

#include "core/net/HttpRequest.h"

#include <gtest/gtest.h>

namespace kvtest {

// libcurl's process-wide set-up before the first test of a binary and its clean-up after the
// last. A test binary that makes HTTP requests registers one with
// AddGlobalTestEnvironment.
class CurlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { curlInit(); }
    void TearDown() override { curlShutdown(); }
};

} // namespace kvtest
