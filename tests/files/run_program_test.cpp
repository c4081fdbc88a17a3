/*
 * Runs outside programs through the player's d commands and checks what is left afterwards: files
 * the programs wrote, video mode, waiting keys, fonts and buffers. program_player sets up a player
 * with a real shell script in its directory; run_d puts the command into E$ and runs one course
 * line. Whatever must happen during a wait, such as a key press or a loss of memory, has to be
 * scheduled on the test host before run_d, which does not return until the wait is over.
 */
#include "files/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "devices/video_modes.h"
#include "expr/vars.h"
#include "gfx/font_file_builder.h"
#include "gfx/fonts.h"
#include "player/buffers.h"
#include "support/player_run.h"
#include "support/run_command.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

using Words = std::vector<std::string>;

TEST(RunProgram, WordsAreSplitAtRunsOfBlanksAndTheTwentiethKeepsTheRest) {
    Words twenty;
    std::string line;
    for (int i = 1; i <= 19; ++i) {
        twenty.push_back(std::to_string(i));
        line += std::to_string(i) + "  ";
    }
    // The nineteen words before it are followed by two blanks each; this last one keeps its inner
    // and closing blanks as they are.
    twenty.push_back("x  y z ");
    struct Row {
        std::string line;
        Words words;
    };
    const Row rows[] = {
        {"", {}},
        {"    ", {}},
        {"EDIT X.TXT", {"EDIT", "X.TXT"}},
        {"  EDIT   X.TXT   ", {"EDIT", "X.TXT"}},
        {line + "x  y z ", twenty},
        {line + "20",
         [&] {
             Words w(twenty.begin(), twenty.end() - 1);
             w.push_back("20");
             return w;
         }()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(split_words(r.line), r.words);
    }
}

constexpr uint16_t kEnter = 0x1C0D;

// A player in VGA on a machine that allows programs or not, in the DOS directory
// C:\WORK, which holds RUN.SH: it notes its folder and its arguments.
std::unique_ptr<TestPlayer> program_player(bool allow_exec) {
    MachineConfig config = test_config();
    config.allow_exec = allow_exec;
    auto t = make_test_player(config);
    t->make_folder("C:\\WORK");
    t->write_file("C:\\WORK\\RUN.SH",
                  "#!/bin/sh\npwd -P > WHERE.TXT\nprintf '%s|' \"$@\" > ARGS.TXT\n");
    ::chmod(t->host_path("C:\\WORK\\RUN.SH").c_str(), 0755);
    EXPECT_TRUE(t->machine.dos.change_directory("C:\\WORK"));
    EXPECT_EQ(set_video_mode(t->player, "VGA"), 1);
    return t;
}

// Runs "d" + sub + 'E' with E$ holding `command`.
int run_d(TestPlayer& t, char sub, const std::string& command) {
    set_string(t.player.vars, 'E', command);
    t.load_text(std::string("d") + sub + "E\n");
    return int(run_command(t.player, 0));
}

// The first `n` characters of the text screen.
std::string text_row(Machine& m, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char(m.memory.read8(m.video.text_base() + 2 * i)));
    return s;
}

bool buffers_held(Player& p) {
    return font_arena(p) && scratch_buffer(p);
}

TEST(RunProgram, ProgramsRunOnlyWhenTheHostAllowsThem) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        auto t = program_player(allowed);
        Player& p = t->player;
        p.m.gfx.set_colour(9);
        p.m.gfx.rectangle(Gfx::kFilled, 10, 10, 20, 20);
        p.m.bios.push_key(kEnter);

        EXPECT_EQ(run_d(*t, 'E', "RUN.SH EINS  ZWEI"), 1);
        if (allowed) {
            EXPECT_EQ(t->read_file("C:\\WORK\\ARGS.TXT"), "EINS|ZWEI|");
            // pwd -P prints the path with links resolved, so the expected one is resolved as well.
            EXPECT_EQ(t->read_file("C:\\WORK\\WHERE.TXT"),
                      std::filesystem::canonical(t->host_path("C:\\WORK")).string() + "\n");
        } else {
            EXPECT_FALSE(t->exists("C:\\WORK\\ARGS.TXT"));
        }
        // Without '*' the screen is left alone and no key is asked for.
        EXPECT_STREQ(current_mode_name(p), "VGA");
        EXPECT_EQ(p.m.gfx.get_pixel(15, 15), 9);
        EXPECT_EQ(p.m.bios.keys_waiting(), 1);
        EXPECT_TRUE(buffers_held(p));
    }
}

TEST(RunProgram, ATextScreenRunPromptsWaitsForAKeyAndComesBackBlank) {
    auto t = program_player(true);
    Player& p = t->player;
    p.m.gfx.set_colour(9);
    p.m.gfx.rectangle(Gfx::kFilled, 10, 10, 20, 20);
    const int32_t before = p.m.bios.clock_ms();
    std::string seen_mode, seen_text;
    // The screen is read at 20 ms and the key comes at 100 ms, so the snapshot falls into the wait
    // for the key. Once the key is taken the graphics mode returns and the text is gone.
    t->host.at(uint64_t(before) + 20, [&](Machine& m) {
        seen_mode = current_mode_name(p);
        seen_text = text_row(m, 45);
    });
    t->host.key_at(uint64_t(before) + 100, kEnter);

    EXPECT_EQ(run_d(*t, 'E', "*RUN.SH"), 1);
    EXPECT_EQ(t->read_file("C:\\WORK\\ARGS.TXT"), "|");  // it ran, without arguments
    EXPECT_EQ(seen_mode, "TXT");
    // At the cursor, in the top left corner of the cleared text screen; no line end.
    EXPECT_EQ(seen_text, "Wenn bereit, eine beliebige Taste bet\x84tigen! ");
    EXPECT_GE(p.m.clock.now_us(), uint64_t(before + 100) * 1000);  // it waited for the key
    EXPECT_EQ(p.m.bios.keys_waiting(), 0);
    EXPECT_STREQ(current_mode_name(p), "VGA");
    // Nothing was drawn at the far pixel, so equal colours mean the square is gone.
    EXPECT_EQ(p.m.gfx.get_pixel(15, 15), p.m.gfx.get_pixel(300, 300));  // a blank page
    EXPECT_TRUE(buffers_held(p));
}

TEST(RunProgram, TheSubCommandAndTheStarDecideAboutTheTextScreen) {
    struct Row {
        char sub;
        const char* command;
        bool text_screen;
    };
    // The text screen comes with sub-command U or with a leading star; only E without a star keeps
    // the picture.
    const Row rows[] = {
        {'E', "RUN.SH", false}, {'E', "*RUN.SH", true}, {'U', "RUN.SH", true},
        {'U', "*RUN.SH", true}, {'E', "*", true},  // '*' alone: the interpreter, no prompt
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(1, r.sub) + r.command);
        auto t = program_player(false);
        Player& p = t->player;
        p.m.bios.push_key(kEnter);
        // Programs are not allowed here, so the count is the sign of the text screen. No font was
        // selected, so none is loaded again and the count falls to 0.
        p.fonts.font_count = 3;  // a text-screen run empties the cache
        EXPECT_EQ(run_d(*t, r.sub, r.command), 1);
        EXPECT_EQ(p.fonts.font_count, r.text_screen ? 0 : 3);
        EXPECT_EQ(p.m.bios.keys_waiting(), 1);  // nothing ran, so no key was asked for
        EXPECT_STREQ(current_mode_name(p), "VGA");
        EXPECT_TRUE(buffers_held(p));
    }
}

TEST(RunProgram, ANameThatIsNoFileGoesToTheCommandInterpreter) {
    auto t = program_player(true);
    t->make_folder("C:\\WORK\\TEIL");
    EXPECT_EQ(run_d(*t, 'E', "echo hallo  welt > OUT.TXT"), 1);
    EXPECT_EQ(t->read_file("C:\\WORK\\OUT.TXT"), "hallo welt\n");
    // The shell fails on the directory, its message goes to /dev/null, and the part after ';'
    // still writes the file.
    EXPECT_EQ(run_d(*t, 'E', "TEIL 2>/dev/null; echo dir > DIR.TXT"),
              1);  // a directory is no program
    EXPECT_EQ(t->read_file("C:\\WORK\\DIR.TXT"), "dir\n");
}

// The name is found as a file, so the interpreter is not tried; since nothing started, there is no
// prompt and the key stays in the queue.
TEST(RunProgram, AFileThatCannotBeStartedIsSkippedSilently) {
    auto t = program_player(true);
    t->write_file("C:\\WORK\\PLAIN.SH", "#!/bin/sh\necho ran > RAN.TXT\n");  // not executable
    t->player.m.bios.push_key(kEnter);
    EXPECT_EQ(run_d(*t, 'E', "*PLAIN.SH"), 1);
    EXPECT_FALSE(t->exists("C:\\WORK\\RAN.TXT"));   // nor handed to the interpreter
    EXPECT_EQ(t->player.m.bios.keys_waiting(), 1);  // no prompt
    EXPECT_STREQ(current_mode_name(t->player), "VGA");
}

TEST(RunProgram, ChainingEndsThePlayerOnceTheProgramHasStarted) {
    auto t = program_player(true);
    t->write_file("C:\\WORK\\NEXT.SH", "#!/bin/sh\necho weiter > NEXT.TXT\n");
    ::chmod(t->host_path("C:\\WORK\\NEXT.SH").c_str(), 0755);
    // A started chain does not come back to the course, hence an exit code is checked here instead
    // of a result.
    EXPECT_EQ(exit_code_of([&] { run_d(*t, 'C', "NEXT.SH"); }), 0) << "the player went on";
    // The program runs on by itself; give it time to write its file.
    for (int i = 0; i < 1000 && t->read_file("C:\\WORK\\NEXT.TXT").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 1000 waits of 10 ms, about ten seconds, so a missing file
    // fails here instead of hanging.
    EXPECT_EQ(t->read_file("C:\\WORK\\NEXT.TXT"), "weiter\n");
}

TEST(RunProgram, AnEmptyChainEndsThePlayerAndAChainThatCannotStartGoesOn) {
    // None of the three leaves a program name, so the player ends with code 0 even though programs
    // are not allowed. RUN.SH below does name one, and as it may not start, the course goes on.
    for (const char* command : {"", "*", "   "}) {
        auto t = program_player(false);
        EXPECT_EQ(exit_code_of([&] { run_d(*t, 'C', command); }), 0)
            << "the player went on after '" << command << "'";
    }
    auto t = program_player(false);
    EXPECT_EQ(run_d(*t, 'C', "RUN.SH"), 1);
    EXPECT_STREQ(current_mode_name(t->player), "VGA");
    EXPECT_TRUE(buffers_held(t->player));
}

TEST(RunProgram, WithoutACapitalLetterNothingRuns) {
    // E$ holds a runnable script, so a run by mistake would leave ARGS.TXT. Without its letter dC
    // goes on, unlike a chain with an empty E$, which ends the player.
    for (const char* line : {"dE", "dEe", "dE1", "dC", "dX"}) {
        SCOPED_TRACE(line);
        auto t = program_player(true);
        set_string(t->player.vars, 'E', "RUN.SH");
        t->load_text(std::string(line) + "\n");
        EXPECT_EQ(run_command(t->player, 0), Result::GoOn);
        EXPECT_FALSE(t->exists("C:\\WORK\\ARGS.TXT"));
    }
}

TEST(RunProgram, BuffersThatCannotBeHadAgainEndThePlayerWithAlertThree) {
    // The program stays resident: while the prompt waits, memory is taken away.
    for (bool arena_fits : {false, true}) {
        SCOPED_TRACE(arena_fits);
        auto t = program_player(true);
        t->host.at(uint64_t(t->player.m.bios.clock_ms()) + 20, [arena_fits](Machine& m) {
            // With arena_fits a block of the arena's size is set aside, the rest is used up, and
            // the block is given back, which leaves room for the font arena but not for the other
            // buffer. Otherwise nothing is left for either.
            uint16_t hole = arena_fits ? m.heap.allocate(kFontArenaBytes) : 0;
            while (m.heap.largest_free_bytes() > 0 &&
                   m.heap.allocate(m.heap.largest_free_bytes())) {
            }
            if (hole) m.heap.release(hole);
        });
        // The key comes after the memory is gone, 50 ms against 20, since the buffers are asked
        // for again once the prompt ends.
        t->host.key_at(uint64_t(t->player.m.bios.clock_ms()) + 50, kEnter);
        EXPECT_EQ(exit_code_of([&] { run_d(*t, 'E', "*RUN.SH"); }), 1) << "the player went on";
        EXPECT_EQ(t->host.stderr_text(), "Nicht gen\x81gend Speicher f\x81r Scolarion");
    }
}

TEST(RunProgram, TheFontCacheIsEmptiedAndTheCurrentFontSelectedAgain) {
    auto t = program_player(false);
    Player& p = t->player;
    FontFileBuilder eins, zwei;
    eins.solid('A', 5);
    zwei.cell_height = 12;
    zwei.solid('A', 7);
    t->write_file("Z:\\VRFONTS\\EINS.VRF", eins.build());
    t->write_file("Z:\\VRFONTS\\ZWEI.VRF", zwei.build());
    ASSERT_GT(font_select(p, "EINS"), 0);
    ASSERT_GT(font_select(p, "ZWEI"), 0);
    p.fonts.font_char_spacing = 4;  // as a text command may set it
    ASSERT_EQ(p.fonts.font_count, 2);

    // 'U' takes the text screen even with programs refused, so the cache is emptied. Only ZWEI,
    // selected last, comes back, now as entry 0 at offset 0, and the spacing set by hand must
    // outlive the new selection.
    run_d(*t, 'U', "RUN.SH");
    EXPECT_EQ(p.fonts.font_count, 1);
    EXPECT_STREQ(p.fonts.table[0].name.data(), "ZWEI");
    EXPECT_EQ(p.fonts.table[0].offset, 0);
    EXPECT_TRUE(p.fonts.font_selected);
    EXPECT_EQ(p.fonts.font_cell_height, 12);
    EXPECT_EQ(p.fonts.font_char_spacing, 4);
}

}  // namespace
}  // namespace vorlane
