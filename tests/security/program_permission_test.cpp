// Running other programs is the host's decision: without --allow-exec no way a course
// has of starting one ('d' C, E, U with a program, a command line for the command
// interpreter, or the interpreter itself) runs anything, and the course goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "expr/vars.h"
#include "player/player.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

TEST(ProgramPermission, NothingRunsWithoutAllowExec) {
    struct Case {
        const char* what;
        const char* line;     // the 'd' command line; A$ holds the command
        const char* command;  // A$
        bool waits;           // the player waits for the program (else it ends)
    };
    const Case cases[] = {
        {"a program, back to the course", "dEA", "RUN.SH", true},
        {"a program on the text screen", "dUA", "RUN.SH", true},
        {"a program with a star", "dEA", "*RUN.SH ARG", true},
        {"a command line for the interpreter", "dEA", "touch MARK2", true},
        {"a program the player chains to", "dCA", "RUN.SH", false},
    };
    for (bool allowed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (allowed ? " (allowed)" : ""));
            MachineConfig config = test_config();
            config.allow_exec = allowed;
            auto t = make_test_player(config);
            t->write_file("C:\\RUN.SH", "#!/bin/sh\ntouch MARK\n");
            ::chmod(t->host_path("C:\\RUN.SH").c_str(), 0755);
            set_string(t->player.vars, 'A', c.command);
            for (uint64_t at = 10; at < 5000; at += 500) t->host.key_at(at, 0x1C0D);  // Enter
            t->load_text(std::string(c.line) + "\n");
            try {
                EXPECT_EQ(run_command(t->player, 0), Result::GoOn);
            } catch (const PlayerExit&) {
                EXPECT_TRUE(allowed) << "the player ended although nothing was started";
            }
            const bool ran = t->exists("C:\\MARK") || t->exists("C:\\MARK2");
            // A program the player chains to runs on by itself: only its absence is sure.
            if (c.waits || !allowed) {
                EXPECT_EQ(ran, allowed);
            }
        }
    }
}

}  // namespace
}  // namespace vorlane
