/*
 * Registers the libcurl environment during static initialisation, before main; googletest then
 * owns and deletes it.
 */
#include "NetTestApp.h"

#include "support/net/CurlEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const curlEnvironment =
    ::testing::AddGlobalTestEnvironment(new kvtest::CurlEnvironment);

} // namespace

NetTestApp::NetTestApp() = default;

NetTestApp::~NetTestApp() = default;
