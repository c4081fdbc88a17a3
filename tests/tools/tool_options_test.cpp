// A misspelt option of a tool names the option its usage has that was likely meant.
#include <gtest/gtest.h>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

// Each case runs a built tool with one bad argument and expects exit status 2. The last two cases
// fix the other side of the rule: an option unlike every known one gets no suggestion.
TEST(Tools, MisspeltOptionsSayWhatWasMeant) {
    ScratchDir dir;
    const struct {
        const char* tool;
        const char* arg;
        const char* said;  // the first line of the error stream
    } cases[] = {
        {"vorlane-asm", "--scrambel", "vorlane-asm: unknown option --scrambel; did you mean --scramble?"},
        {"vorlane-dump", "--plian", "vorlane-dump: unknown option --plian; did you mean --plain?"},
        {"vorlane-check", "--jsno", "vorlane-check: unknown option --jsno; did you mean --json?"},
        {"vorlane-stamp", "--restor", "vorlane-stamp: unknown option --restor; did you mean --restore?"},
        {"vorlane-font", "--proportinal",
         "vorlane-font: unknown option --proportinal; did you mean --proportional?"},
        {"vorlane-picture", "--dihter",
         "vorlane-picture: unknown option --dihter; did you mean --dither? (see --help)"},
        {"vorlane-asm", "--frobnicate", "vorlane-asm: unknown option --frobnicate"},
        {"vorlane-check", "-x", "vorlane-check: unknown option -x"},
    };
    for (const auto& c : cases) {
        // The extra word x stands where a source would. vorlane-asm refuses the option first and
        // so never tries to open it.
        RunResult r = dir.run(c.tool, std::string(c.arg) + " x");
        EXPECT_EQ(r.exit_code, 2) << c.tool << " " << c.arg;
        // Only the first line counts, since vorlane-asm prints its whole usage after it. Without a
        // newline, find() gives npos and substr() keeps the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.said);
    }
}

}  // namespace
}  // namespace vorlane
