// The player in the page's worker: the command line of the native player, headless
// (virtual time, for exact runs) or on the page's real time.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/headless.h"
#include "frontend/options.h"
#include "web/web_run.h"

using namespace vorlane;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions options;
    std::string error;
    if (!parse_options(args, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    }
    return options.headless ? run_headless(options) : run_web(options);
}
