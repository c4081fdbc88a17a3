// vorlane-stamp and vorlane-dump on scrambled courses whose time stamps were changed.
#include <gtest/gtest.h>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

const char kSource[] =
    "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\nscrambled 1994-03-15T10:30:04\n"
    "page player\n    W at=10,10 size=200,20 text=\"Grüße\"\n    H\nend\n";

// `touch -d` takes the time as local time, as DOS shows stamps.
void touch(const ScratchDir& dir, const std::string& name, const std::string& when) {
    std::string command = "touch -d '" + when + "' '" + (dir / name).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

struct Stamped : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        write_file(dir / "k.vrs", kSource);
        ASSERT_EQ(dir.run("vorlane-asm", "k.vrs -o K.VRL").exit_code, 0);
    }
};

TEST_F(Stamped, TellsWhetherTheStampFitsAndRestoresIt) {
    struct Case {
        const char* when;  // the file's new modification time
        const char* says;  // after "K.VRL: stamp "
    } cases[] = {
        {"1994-03-15 10:30:04", "1994-03-15T10:30:04 fits\n"},
        // DOS keeps seconds in two-second steps: one second later is the same stamp.
        {"1994-03-15 10:30:05", "1994-03-15T10:30:04 fits\n"},
        {"1994-03-15 10:30:06",
         "1994-03-15T10:30:06 does not fit; it was scrambled with 1994-03-15T10:30:04 "
         "(--restore sets it back)\n"},
        // Times before 1980 read as 1980-01-01 00:00:00.
        {"1975-06-01 12:00:00",
         "1980-01-01T00:00:00 does not fit; it was scrambled with 1994-03-15T10:30:04 "
         "(--restore sets it back)\n"},
        {"2026-12-30 10:38:00",
         "2026-12-30T10:38:00 does not fit; it was scrambled with 1994-03-15T10:30:04 "
         "(--restore sets it back)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        touch(dir, "K.VRL", c.when);
        RunResult r = dir.run("vorlane-stamp", "K.VRL");
        EXPECT_EQ(r.out, std::string("K.VRL: stamp ") + c.says);
        bool fits = std::string(c.says).find("does not") == std::string::npos;
        EXPECT_EQ(r.exit_code, fits ? 0 : 1);
    }
    // The file now has the wrong stamp; the player cannot read it, the tools say so.
    RunResult d = dir.run("vorlane-dump", "K.VRL");
    EXPECT_EQ(d.exit_code, 1);
    EXPECT_EQ(d.out, "");
    EXPECT_EQ(d.err,
              "vorlane-dump: K.VRL: its time stamp 2026-12-30T10:38:00 does not fit "
              "(descrambled, it does not begin with '@'); vorlane-stamp can recover the stamp\n");

    RunResult r = dir.run("vorlane-stamp", "--restore K.VRL");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out,
              "K.VRL: stamp 2026-12-30T10:38:00 does not fit; it was scrambled with "
              "1994-03-15T10:30:04, set back\n");
    EXPECT_EQ(dir.run("vorlane-stamp", "K.VRL").out, "K.VRL: stamp 1994-03-15T10:30:04 fits\n");
    d = dir.run("vorlane-dump", "K.VRL");
    EXPECT_EQ(d.exit_code, 0) << d.err;
    EXPECT_NE(d.out.find("scrambled 1994-03-15T10:30:04\n"), std::string::npos);
    // The player reads it again.
    RunResult play = dir.run("vorlane", "--headless --time-limit 8000 K.VRC");
    EXPECT_EQ(play.exit_code, 0) << play.err;
}

// vorlane-stamp, vorlane-check and the player, each given the ".VRL" by its name,
// agree on whether its stamp fits: the course plays exactly when both tools say so.
TEST_F(Stamped, StampCheckAndPlayerAgree) {
    ASSERT_EQ(dir.run("vorlane-asm", "--plain k.vrs -o PLAIN.VRL").exit_code, 0);
    write_file(dir / "NOISE.VRL", std::string(3000, '\x95'));
    struct Case {
        const char* file;
        const char* when;   // its modification time, local
        const char* stamp;  // vorlane-stamp's verdict, after "FILE: "
        const char* check;  // vorlane-check's reason, empty when it reads the course
    } cases[] = {
        {"K.VRL", "1994-03-15 10:30:04", "stamp 1994-03-15T10:30:04 fits", ""},
        {"PLAIN.VRL", "2001-02-03 04:05:06", "a plain course, not scrambled", ""},
        // Another hour of the same day keeps the first key byte: the player reads
        // the file, but noise.
        {"K.VRL", "1994-03-15 11:30:04",
         "stamp 1994-03-15T11:30:04 does not fit; it was scrambled with 1994-03-15T10:30:04 "
         "(--restore sets it back)",
         "its time stamp does not fit (the player reads it, but not as a whole course); "
         "vorlane-stamp can recover the stamp"},
        {"K.VRL", "1994-03-16 10:30:04",
         "stamp 1994-03-16T10:30:04 does not fit; it was scrambled with 1994-03-15T10:30:04 "
         "(--restore sets it back)",
         "its time stamp does not fit (descrambled, it does not begin with '@'); "
         "vorlane-stamp can recover the stamp"},
        {"NOISE.VRL", "2001-02-03 04:05:06",
         "stamp 2001-02-03T04:05:06 does not fit, and no stamp makes the file read as a course",
         "its time stamp does not fit (descrambled, it does not begin with '@'); "
         "vorlane-stamp can recover the stamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + c.when);
        touch(dir, c.file, c.when);
        const bool fits = !*c.check;
        RunResult stamp = dir.run("vorlane-stamp", c.file);
        EXPECT_EQ(stamp.out, std::string(c.file) + ": " + c.stamp + "\n");
        EXPECT_EQ(stamp.exit_code, fits ? 0 : 1);
        RunResult check = dir.run("vorlane-check", c.file);
        EXPECT_EQ(check.out, fits ? std::string() : std::string(c.file) + ": " + c.check + "\n");
        EXPECT_EQ(check.exit_code, fits ? 0 : 2);
        RunResult play = dir.run("vorlane", std::string("--headless --time-limit 8000 ") + c.file);
        EXPECT_EQ(play.exit_code, fits ? 0 : 1) << play.err;
    }
}

TEST_F(Stamped, LeavesWhatItCannotRecoverAlone) {
    write_file(dir / "NOISE.VRL", std::string(3000, '\x95'));
    ASSERT_EQ(dir.run("vorlane-asm", "--plain k.vrs -o PLAIN.VRC").exit_code, 0);
    touch(dir, "NOISE.VRL", "2001-02-03 04:05:06");
    RunResult r = dir.run("vorlane-stamp", "--restore NOISE.VRL PLAIN.VRC MISSING.VRL");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out,
              "NOISE.VRL: stamp 2001-02-03T04:05:06 does not fit, and no stamp makes the file "
              "read as a course\n"
              "PLAIN.VRC: a plain course, not scrambled\n"
              "MISSING.VRL: cannot be read: No such file or directory\n");
    EXPECT_EQ(dir.run("vorlane-stamp", "--bogus").exit_code, 2);
    EXPECT_EQ(dir.run("vorlane-stamp", "").exit_code, 2);
}

}  // namespace
}  // namespace vorlane
