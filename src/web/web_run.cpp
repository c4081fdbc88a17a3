#include "web/web_run.h"

#include <cstdio>

#include "frontend/headless.h"
#include "frontend/runner.h"
#include "platform/machine.h"
#include "web/web_files.h"
#include "web/web_host.h"

namespace vorlane {

int run_web(const HostOptions& options) {
    std::string error;
    RunPlan plan;
    if (!plan_run(options, plan, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    }
    WebFiles files;
    WebHost host(files);
    Machine machine(options.machine, host);
    return play(machine, plan, host.observer());
}

}  // namespace vorlane
