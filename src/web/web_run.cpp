#include "web/web_run.h"

#include <cstdio>

#include "frontend/course_names.h"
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
        return plan.error_code;
    }
    // The page has no chooser of its own inside the player: a folder named where the
    // course belongs is refused as the headless player refuses it.
    if (plan.course_arg == 0 && !plan.folder.empty()) {
        std::fprintf(stderr, "%s\n", folder_named_error(plan.folder).c_str());
        return kExitNoCourse;
    }
    WebFiles files;
    WebHost host(files);
    Machine machine(options.machine, host);
    return play(machine, plan);
}

}  // namespace vorlane
