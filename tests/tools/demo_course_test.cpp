// The demo course: it assembles, runs headless to its end with its input script, and
// every page shows the pixels of the committed screenshots and says what the committed
// page text holds.
#include <gtest/gtest.h>

#include "support/png_read.h"
#include "tools/tool_runner.h"

namespace vorlane {
namespace {

// The screenshots that examples/demo/input.txt takes, one for each page.
const char* const kPages[] = {"1-titel.png",  "2-menue.png",   "3-formen.png",
                              "4-kreise.png", "5-schrift.png", "6-bild.png",
                              "7-quiz.png",   "8-richtig.png", "9-ende.png"};

TEST(DemoCourse, RunsHeadlessToItsEndShowingEveryPage) {
    ScratchDir dir;
    std::string demo = std::string(VORLANE_BINARY_DIR) + "/share/vorlane/demo/DEMO.VRC";
    ASSERT_TRUE(std::filesystem::exists(demo)) << "the build makes " << demo;
    std::string input = std::string(VORLANE_SOURCE_DIR) + "/examples/demo/input.txt";
    RunResult r = dir.run("vorlane", "--headless --date 2024-03-01T10:00:00 --page-text page-text.txt "
                                     "--input '" + input + "' '" + demo + "'");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // A missing expected picture is written for a person to look at and commit; a
    // different one is written beside it as NAME.actual.png.
    const std::filesystem::path expected =
        std::string(VORLANE_SOURCE_DIR) + "/examples/demo/expected";
    std::vector<std::string> files(std::begin(kPages), std::end(kPages));
    files.push_back("page-text.txt");
    for (const std::string& page : files) {
        std::filesystem::path got = dir / page, want = expected / page;
        ASSERT_TRUE(std::filesystem::exists(got)) << page;
        if (!std::filesystem::exists(want)) {
            std::filesystem::create_directories(expected);
            std::filesystem::copy_file(got, want);
            ADD_FAILURE() << "wrote " << want << ": look at it and commit it";
        } else if (RgbPicture a, b; read_file(got) != read_file(want) &&
                   (!read_png_file(got, a) || !read_png_file(want, b) || a != b)) {
            std::filesystem::path actual = want;
            actual.replace_extension(".actual" + want.extension().string());
            std::filesystem::copy_file(got, actual,
                                       std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << page << " differs: see " << actual;
        }
    }
}

}  // namespace
}  // namespace vorlane
