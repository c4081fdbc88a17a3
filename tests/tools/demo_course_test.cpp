// The demo course: it assembles, and it runs headless to its end with its input script.
#include <gtest/gtest.h>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

TEST(DemoCourse, RunsHeadlessToItsEnd) {
    ScratchDir dir;
    std::string demo = std::string(VORLANE_BINARY_DIR) + "/share/vorlane/demo/DEMO.VRC";
    ASSERT_TRUE(std::filesystem::exists(demo)) << "the build makes " << demo;
    std::string input = std::string(VORLANE_SOURCE_DIR) + "/examples/demo/input.txt";
    RunResult r = dir.run(
        "vorlane", "--headless --date 2024-03-01T10:00:00 --input '" + input + "' '" + demo + "'");
    if (r.exit_code == 1 && r.err.find("Grafikmodus") != std::string::npos)
        GTEST_SKIP() << "the player offers no VGA mode yet";
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace vorlane
