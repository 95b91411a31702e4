#include "NetTestApp.h"

#include "core/net/HttpRequest.h"

#include <gtest/gtest.h>

namespace {

class CurlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { curlInit(); }
    void TearDown() override { curlShutdown(); }
};

[[maybe_unused]] ::testing::Environment* const curlEnvironment =
    ::testing::AddGlobalTestEnvironment(new CurlEnvironment);

} // namespace

NetTestApp::NetTestApp() = default;

NetTestApp::~NetTestApp() = default;
