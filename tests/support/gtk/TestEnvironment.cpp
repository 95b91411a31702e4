#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The font files these tests register are written to the user's temporary folder: the process
// gets folders of its own, removed when the tests are over.
class PrivateFolders : public ::testing::Environment {
public:
    void SetUp() override { m_folders = std::make_unique<kvtest::ScopedUserFolders>(); }
    void TearDown() override { m_folders.reset(); }

private:
    std::unique_ptr<kvtest::ScopedUserFolders> m_folders;
};

[[maybe_unused]] const ::testing::Environment* const g_folders =
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);

} // namespace
