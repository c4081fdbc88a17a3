// Every test process, and every player it starts, keeps its configuration and state
// in a folder of its own: a developer's configuration file or list of recent courses
// never changes what a test sees, and no test writes into them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "support/test_machine.h"

namespace vorlane {
namespace {

class PrivatePlaces : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        ::setenv("XDG_CONFIG_HOME", (folder_->path() + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder_->path() + "/state").c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempFolder> folder_;
};

const auto* const kPlaces = ::testing::AddGlobalTestEnvironment(new PrivatePlaces);

}  // namespace
}  // namespace vorlane
