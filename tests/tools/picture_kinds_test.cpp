// Pictures that the player reads but does not show as made (24-bit, 256-colour and
// 3-plane files, as ImageMagick, netpbm and old paint programs write them): the
// checker, the trace and the run report name each one and say why. Those made as
// docs/writing-courses.md says are clean.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/tool_runner.h"

namespace vorlane {
namespace {

// One page shows six pictures, three of kinds the player cannot show followed by three that it
// can. The test makes four of them with command-line programs and copies two from the test data,
// then assembles the course and gives it to the checker and to the player. The same reason text
// must turn up in the checker's output, the trace and the report, and the last three pictures must
// draw no complaint. Without the needed programs or palette file the test is skipped.
const char kCourse[] =
    "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\npage player\n"
    "    l at=1,1 file=\"TRUE.PCX\"\n"
    "    l at=100,1 file=\"EIGHT.PCX\"\n"
    "    l at=200,1 file=\"ANIMALS.PCX\"\n"
    "    l at=1,200 file=\"ROSE.PCX\"\n"
    "    l at=100,200 file=\"SIXTEEN.PCX\"\n"
    "    l at=200,200 file=\"MONO.PCX\"\n"
    "    H\nend\n";

// The common end of every reason; the text before the semicolon names the kind of picture.
const char kShown[] =
    "; the player shows pictures of 1 bit a pixel: 2 colours (1 plane) or 16 (4 planes, in "
    "EGA and VGA modes)";

// The shell's own lookup succeeds only for a command it can find, and nothing is run.
bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null").c_str()) == 0;
}

TEST(PictureKinds, PicturesThatShowNothingAreNamedWithTheReason) {
    for (const char* tool : {"convert", "ppmmake", "ppmtopcx"})
        if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
    ScratchDir dir;
    // Each std::system call starts a new shell, so the change of folder has to be repeated in
    // front of every command.
    const std::string at = "cd '" + dir.path().string() + "' && ";
    ASSERT_EQ(std::system((at + "convert -size 64x48 gradient:red-blue TRUE.PCX").c_str()), 0);
    // One plain colour would fit in fewer bits; -8bit forces the 256-colour form that this case
    // needs.
    ASSERT_EQ(std::system((at + "ppmmake rgb:80/20/20 40 30 | ppmtopcx -8bit > EIGHT.PCX "
                                "2>/dev/null")
                              .c_str()),
              0);
    // The recipes of docs/writing-courses.md, for 16 colours and for two.
    const char kStandard[] = "/usr/share/netpbm/pcxstd.ppm";
    if (!std::filesystem::exists(kStandard)) GTEST_SKIP() << kStandard << " is not installed";
    // Both pictures start from x.png. The first is mapped to the colours of the standard palette
    // before it is written with that palette; the second is turned to grey and dithered to black
    // and white, which leaves one plane.
    ASSERT_EQ(std::system((at + "convert -size 64x48 gradient:red-blue x.png && pngtopnm x.png | "
                                "pnmremap -mapfile=" + kStandard + " 2>/dev/null | ppmtopcx "
                                "-stdpalette > SIXTEEN.PCX && pngtopnm x.png | ppmtopgm | "
                                "pamditherbw | pamtopnm | ppmtopcx > MONO.PCX 2>/dev/null")
                              .c_str()),
              0);
    const std::string data = std::string(VORLANE_SOURCE_DIR) + "/tests/data/pcx/";
    std::filesystem::copy_file(data + "twelvemonkeys_animals.pcx", dir / "ANIMALS.PCX");
    std::filesystem::copy_file(data + "twelvemonkeys_rose.pcx", dir / "ROSE.PCX");
    write_file(dir / "k.vrs", kCourse);
    ASSERT_EQ(dir.run("vorlane-asm", "k.vrs -o K.VRC").exit_code, 0);

    // In the order of the first three pictures in kCourse and of names below, since the loop pairs
    // them by index.
    const std::string why[] = {
        std::string("24-bit colour (3 planes of 8 bits)") + kShown,
        std::string("256 colours (8 bits a pixel)") + kShown,
        std::string("8 colours (3 planes)") + kShown,
    };
    RunResult check = dir.run("vorlane-check", "K.VRC");
    EXPECT_EQ(check.exit_code, 1);
    // Compared as a whole, so a line about any of the other three pictures fails too. The line
    // numbers follow the order of kCourse and change with it.
    EXPECT_EQ(check.out, "K.VRC:6: page 1 line 1: picture TRUE.PCX is not shown: " + why[0] +
                             "\nK.VRC:7: page 1 line 2: picture EIGHT.PCX is not shown: " +
                             why[1] + "\nK.VRC:8: page 1 line 3: picture ANIMALS.PCX is not "
                             "shown: " + why[2] + "\n");

    RunResult play = dir.run("vorlane", "--headless --trace t.txt --report r.json K.VRC");
    // A picture that is not shown is a finding for the checker, but the player still ends with
    // status 0.
    ASSERT_EQ(play.exit_code, 0) << play.err;
    const std::string trace = read_file(dir / "t.txt");
    const std::string report = read_file(dir / "r.json");
    const char* names[] = {"TRUE.PCX", "EIGHT.PCX", "ANIMALS.PCX"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const std::string path = std::string("C:\\") + names[i];
        EXPECT_NE(trace.find(".. picture " + path + " read\n"), std::string::npos) << trace;
        EXPECT_NE(trace.find(".. picture " + path + " not shown: " + why[i] + "\n"),
                  std::string::npos)
            << trace;
        // JSON doubles the backslash of the path, and the C++ literal doubles it again.
        EXPECT_NE(report.find("{\"kind\": \"picture\", \"path\": \"C:\\\\" + std::string(names[i]) +
                              "\", \"use\": \"read\", \"fallback\": null, \"not_shown\": \"" +
                              why[i] + "\"}"),
                  std::string::npos)
            << report;
    }
    // The loop above proves that the three reasons are there; the count proves that there is no
    // fourth, for a good picture or as a repeat.
    size_t told = 0;
    for (size_t at = trace.find(" not shown: "); at != std::string::npos;
         at = trace.find(" not shown: ", at + 1))
        ++told;
    EXPECT_EQ(told, 3u) << trace;
    EXPECT_NE(report.find("{\"kind\": \"picture\", \"path\": \"C:\\\\ROSE.PCX\", \"use\": "
                          "\"read\", \"fallback\": null, \"not_shown\": null}"),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace vorlane
