// vorlane-asm and vorlane-dump as programs: options, errors, scrambled files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "course/course_format.h"
#include "course/descriptions.h"
#include "tools/tool_runner.h"

namespace vorlane {
namespace {

const char kCourse[] =
    "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n"
    "page player\n    W at=10,10 size=200,20 text=\"Gr\xC3\xBC\xC3\x9F"
    "e\"\n    H\nend\n";

// Wrong usage, be it an unknown option or no argument at all, gives exit code 2, apart from the 1
// that an error in a source gives.
TEST(Tools, EachToolExplainsItself) {
    ScratchDir dir;
    for (const char* tool : {"vorlane-asm", "vorlane-dump"}) {
        RunResult r = dir.run(tool, "--help");
        EXPECT_EQ(r.exit_code, 0) << tool;
        // rfind from position 0 can match only at the start, so this tests that the help begins
        // with the usage line.
        EXPECT_EQ(r.out.rfind(std::string("Usage: ") + tool, 0), 0u) << r.out;
        EXPECT_EQ(dir.run(tool, "--bogus").exit_code, 2) << tool;
        EXPECT_EQ(dir.run(tool, "").exit_code, 2) << tool;
    }
}

TEST(Tools, AssembleThenDumpGivesTheSameBytes) {
    ScratchDir dir;
    write_file(dir / "k.vrs", kCourse);
    RunResult a = dir.run("vorlane-asm", "k.vrs");
    ASSERT_EQ(a.exit_code, 0) << a.err;
    // Without -o the output takes the source's name with the extension VRC.
    std::string bytes = read_file(dir / "k.VRC");
    // The empty home and line2 become two empty lines. The 3 in the page's line counts that line
    // itself, the W and the H.
    EXPECT_EQ(bytes.substr(0, 22), "@MS3.02\n\n\n VGA\n  3@h\nW");
    EXPECT_NE(bytes.find("Gr\x81\xE1"
                         "e\n"),
              std::string::npos);  // code page 437
    RunResult d = dir.run("vorlane-dump", "k.VRC -o again.vrs");
    ASSERT_EQ(d.exit_code, 0) << d.err;
    ASSERT_EQ(dir.run("vorlane-asm", "again.vrs -o again.VRC").exit_code, 0);
    // The assembled bytes are compared and not the sources, since the dump may lay out its text
    // differently from the source above and still mean the same course.
    EXPECT_EQ(read_file(dir / "again.VRC"), bytes);
    // Standard output by default.
    EXPECT_EQ(dir.run("vorlane-dump", "k.VRC").out, read_file(dir / "again.vrs"));
}

TEST(Tools, AnErrorNamesLineAndFieldAndWritesNothing) {
    ScratchDir dir;
    std::string bad = kCourse;
    bad.insert(bad.find("    H"), "    B at=1,1 size=1100,5\n");
    write_file(dir / "bad.vrs", bad);
    write_file(dir / "old.VRC", "old");
    RunResult r = dir.run("vorlane-asm", "bad.vrs -o old.VRC");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "bad.vrs:7: field size: value 1100 out of range 0 to 1023\n");
    // A file already under the output name keeps its content when the source has an error.
    EXPECT_EQ(read_file(dir / "old.VRC"), "old");
    EXPECT_EQ(dir.run("vorlane-asm", "bad.vrs").exit_code, 1);
    // Without -o the failed run must not create the default output either.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.VRC"));
    // Nor may a temporary file stay behind in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

TEST(Tools, ScrambledFilesAreKeyedByTheirStamp) {
    ScratchDir dir;
    // The stamp has even seconds on purpose: DOS time counts in steps of two, so 58 is kept as 29
    // and comes back unchanged.
    std::string source = std::string("scrambled 2023-07-14T09:41:58\n") + kCourse;
    write_file(dir / "s.vrs", source);
    ASSERT_EQ(dir.run("vorlane-asm", "s.vrs").exit_code, 0);
    // The stamp in the source also turns the default extension into VRL.
    ASSERT_TRUE(std::filesystem::exists(dir / "s.VRL"));

    // The file carries the stamp as its modification time, in local time.
    struct stat st {};
    ASSERT_EQ(stat((dir / "s.VRL").c_str(), &st), 0);
    std::tm tm{};
    // Read in local time, as the stamp in the source has no zone; the test then holds in whatever
    // zone it runs.
    localtime_r(&st.st_mtime, &tm);
    EXPECT_EQ(tm.tm_year + 1900, 2023);
    EXPECT_EQ(tm.tm_mon + 1, 7);
    EXPECT_EQ(tm.tm_mday, 14);
    EXPECT_EQ(tm.tm_hour, 9);
    EXPECT_EQ(tm.tm_min, 41);
    EXPECT_EQ(tm.tm_sec, 58);

    // Byte i is XORed with the low and high date byte, the low and high time byte.
    Assembly plain;
    FormatError e;
    // Assembled in this process from the source without its stamp line, which gives the plain
    // bytes to compare with.
    ASSERT_TRUE(assemble_course(kCourse, plain, e));
    std::string scrambled = read_file(dir / "s.VRL");
    // The DOS form packs years since 1980, month and day into one word, and hours, minutes and
    // half seconds into the other. Here the date is 0x56EE and the time 0x4D3D, so the key bytes
    // are EE, 56, 3D, 4D.
    uint16_t date = (2023 - 1980) * 512 + 7 * 32 + 14, time = 9 * 2048 + 41 * 32 + 29;
    const uint8_t key[4] = {uint8_t(date), uint8_t(date >> 8), uint8_t(time), uint8_t(time >> 8)};
    // Must hold before the loop, which uses the index of one on the other.
    ASSERT_EQ(scrambled.size(), plain.bytes.size());
    for (size_t i = 0; i < scrambled.size(); ++i)
        ASSERT_EQ(uint8_t(scrambled[i]), plain.bytes[i] ^ key[i % 4]) << i;

    // The dump reads it back, names the stamp, and the assembly rebuilds the same file.
    RunResult d = dir.run("vorlane-dump", "s.VRL -o back.vrs");
    ASSERT_EQ(d.exit_code, 0) << d.err;
    std::string back = read_file(dir / "back.vrs");
    EXPECT_NE(back.find("scrambled 2023-07-14T09:41:58\n"), std::string::npos);
    ASSERT_EQ(dir.run("vorlane-asm", "back.vrs -o again.VRL").exit_code, 0);
    // Equal bytes need an equal key, so this also proves that the dump carried the stamp over.
    EXPECT_EQ(read_file(dir / "again.VRL"), scrambled);
    // A scrambled file under any name is recognised by its content.
    std::filesystem::copy_file(dir / "s.VRL", dir / "copy.bin");
    // A copy gets a new modification time, and the key is made from that time. Without setting it
    // back the copy would be descrambled with the wrong key.
    struct timespec times[2] = {{st.st_mtime, 0}, {st.st_mtime, 0}};
    utimensat(AT_FDCWD, (dir / "copy.bin").c_str(), times, 0);
    EXPECT_EQ(dir.run("vorlane-dump", "copy.bin").out, dir.run("vorlane-dump", "s.VRL").out);
    // --plain makes the plain file from the same source.
    ASSERT_EQ(dir.run("vorlane-asm", "s.vrs --plain -o p.VRC").exit_code, 0);
    // The option outweighs the stamp line in the source.
    EXPECT_EQ(read_file(dir / "p.VRC"), std::string(plain.bytes.begin(), plain.bytes.end()));
}

TEST(Tools, ScrambleWithoutAStampTakesTheCurrentTime) {
    ScratchDir dir;
    write_file(dir / "n.vrs", kCourse);
    // Taken before the run; the margin of 3 seconds below leaves room for the tool's own time and
    // for rounding to an even second.
    time_t before = time(nullptr);
    ASSERT_EQ(dir.run("vorlane-asm", "n.vrs --scramble -o n.VRL").exit_code, 0);
    struct stat st {};
    ASSERT_EQ(stat((dir / "n.VRL").c_str(), &st), 0);
    EXPECT_LE(std::abs(double(st.st_mtime - before)), 3.0);
    EXPECT_EQ(st.st_mtime % 2, 0);  // DOS stamps keep even seconds
    RunResult d = dir.run("vorlane-dump", "n.VRL");
    // The source named no stamp, so the dump can find the key only in the file's modification
    // time.
    EXPECT_NE(d.out.find("W at=10,10"), std::string::npos) << d.out;
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// A warning is no error: in each case the exit code stays 0 and the course is written.
TEST(Tools, AsmWarnsAboutWhatThePlayerWouldQuietlyNotDo) {
    ScratchDir dir;
    const std::string header = "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n";
    // In the labels case "Menu" is reported although the page holds "menu": capitals count. The
    // jump inside a button's action is reported under the button's own line, 8.
    struct Case {
        const char* what;
        const char* pages;
        const char* warnings;
    } cases[] = {
        {"a clean course", "page\n    L label=\"a\"\n    G go=label label=\"a\"\nend\n", ""},
        {"unknown sub-commands",
         "page\n    I sub=Q\n    d sub=\"x\"\n    s op=\"z\"\n    I sub=B\nend\n",
         "w.vrs:6: warning: field sub: unknown sub-command \"Q\" of 'I' (known: BEKOXYCPTSVW); "
         "the line does nothing\n"
         "w.vrs:7: warning: field sub: unknown sub-command \"x\" of 'd' (known: SPGCEU); the "
         "line does nothing\n"
         "w.vrs:8: warning: field op: unknown sub-command \"z\" of 's' (known: sgp); the line "
         "does nothing\n"},
        {"no end marker", "page\n    H\n",
         "w.vrs:6: warning: the course has no end marker ('end' as its last line)\n"},
        {"an empty page ends the course early", "page\n    H\npage\npage\n    H\nend\n",
         "w.vrs:7: warning: a page without command lines is an end marker: the course ends "
         "here, and nothing after it runs\n"},
        {"labels that no page holds",
         "page\n    G go=label label=\"Menu\"\n    D do=label label=\"sub\"\n"
         "    b at=1,1 size=2,2 action={G go=label label=\"knopf\"}\n    L label=\"menu\"\nend\n",
         "w.vrs:6: warning: field label: jump to label \"Menu\", which no page holds (the line "
         "does nothing)\n"
         "w.vrs:7: warning: field label: call of label \"sub\", which no page holds (the line "
         "does nothing)\n"
         "w.vrs:8: warning: field label: jump to label \"knopf\", which no page holds (the line "
         "does nothing)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(dir / "w.vrs", header + c.pages);
        RunResult r = dir.run("vorlane-asm", "w.vrs -o W.VRC");
        EXPECT_EQ(r.exit_code, 0);
        // The whole error output is compared, so a warning too many fails the case as well as one
        // too few, and the clean course must give none.
        EXPECT_EQ(r.err, c.warnings);
        EXPECT_TRUE(std::filesystem::exists(dir / "W.VRC"));
        // Otherwise the next case could find this output and pass without having written its own.
        std::filesystem::remove(dir / "W.VRC");
    }
}

// --list names every command with its meaning, then its fields.
TEST(Tools, TheAssemblerListsEveryCommandWithItsMeaning) {
    ScratchDir dir;
    RunResult r = dir.run("vorlane-asm", "--list");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Goes through the same descriptions the program has, so a command added there is tested
    // without a change here.
    for (const CommandFields& c : described_commands()) {
        const std::string head = std::string(1, c.letter) + "  " + c.name + ": " + c.meaning + "\n";
        EXPECT_NE(r.out.find(head), std::string::npos) << head;
    }
    // One command is spelled out in full to hold the layout of the field lines, which the loop
    // does not look at.
    EXPECT_NE(r.out.find("B  box: draws a box: plain, double frame, with shadow or rounded\n"
                         "     at 1 point (needed): the corner"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("     kind 13 box kind: how the box is drawn; 4 and 5 draw nothing; "
                         "kind: plain 0, double 1, shadow 2, rounded 3\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vorlane
