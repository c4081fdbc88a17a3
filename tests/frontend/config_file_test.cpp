// The configuration file: its lines, its errors, where it is and that the command
// line wins over it.
#include "frontend/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_machine.h"

namespace vorlane {
namespace {

// What a case's options came to, as one readable line.
std::string summary(const HostOptions& o) {
    // Scale is printed even when unset, as 0; the other options appear only when they hold
    // something. So "scale=0" alone means that a text changed none of them.
    std::string s = "scale=" + std::to_string(o.scale);
    s += o.fullscreen ? " fullscreen" : "";
    s += o.no_aspect ? " no-aspect" : "";
    s += o.home.empty() ? "" : " home=" + o.home;
    s += o.screenshot_dir.empty() ? "" : " shots=" + o.screenshot_dir;
    for (const Mount& m : o.mounts) s += std::string(" mount=") + m.drive + ":" + m.folder;
    return s;
}

TEST(ConfigFile, LinesAndTheirErrors) {
    // A '#' starts a comment at the start of a line or after a blank, but not within a word
    // (/opt/a#b) or in quotes. A repeated scale replaces the earlier one, while mounts add up.
    // Line numbers in errors start at 1 and count empty lines.
    struct Case {
        const char* text;
        const char* want;  // summary, or the error line
    } cases[] = {
        {"", "scale=0"},
        {"scale = 3\n", "scale=3"},
        {"  scale=3  # three times\r\n", "scale=3"},
        {"# only a comment\n\n   \n", "scale=0"},
        {"--scale = 2\n", "scale=2"},
        {"fullscreen = yes\nno-aspect = no\n", "scale=0 fullscreen"},
        {"fullscreen = off\nno-aspect = 1\n", "scale=0 no-aspect"},
        {"home = \"/opt/My Courses #1\"\n", "scale=0 home=/opt/My Courses #1"},
        {"home = /opt/a#b\n", "scale=0 home=/opt/a#b"},
        {"screenshot-dir = shots\n", "scale=0 shots=shots"},
        {"mount = D=/media/cd\nmount = E=/srv\n", "scale=0 mount=D:/media/cd mount=E:/srv"},
        {"scale = 2\nscale = 4\n", "scale=4"},
        {"scale = 9\n", "vorlane: my.conf:1: bad value for --scale: '9' (N, 1-8)"},
        {"\nscale\n", "vorlane: my.conf:2: expected name = value"},
        {"= 3\n", "vorlane: my.conf:1: expected name = value"},
        {"sclae = 3\n",
         "vorlane: my.conf:1: unknown option --sclae; did you mean --scale? (see --help)"},
        {"fullscreen = maybe\n", "vorlane: my.conf:1: --fullscreen takes yes or no, not 'maybe'"},
        {"home = \"/opt\n", "vorlane: my.conf:1: unbalanced quote"},
        {"config = other.conf\n", "vorlane: my.conf:1: config belongs on the command line"},
        {"help = yes\n", "vorlane: my.conf:1: help belongs on the command line"},
        {"scale = 2\nhome =\n", "vorlane: my.conf:2: bad value for --home: '' (DIR)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh options for every case, since a text only changes what it names and would
        // otherwise inherit from the case before.
        HostOptions o;
        std::string error;
        bool ok = apply_config_text(c.text, "my.conf", o, error);
        // One column can hold both outcomes, because a summary starts with "scale=" and an error
        // with "vorlane:". A wrong success therefore fails the comparison too.
        EXPECT_EQ(ok ? summary(o) : error, c.want);
    }
}

// "~" begins a path in the home folder, also in a mount and in quotes; nowhere else.
TEST(ConfigFile, TildeIsTheHomeFolder) {
    // Only "~" alone or before a '/' is replaced, and only where the path begins: "~eva" and
    // "/opt/~/x" stay as written. With an empty home folder the "~" stays as well.
    struct Case {
        const char* text;
        const char* home;
        const char* want;
    } cases[] = {
        {"home = ~/Kurse\n", "/home/u", "scale=0 home=/home/u/Kurse"},
        {"home = ~\n", "/home/u", "scale=0 home=/home/u"},
        {"home = \"~/Meine Kurse\"\n", "/home/u", "scale=0 home=/home/u/Meine Kurse"},
        {"mount = D=~/cd\n", "/home/u", "scale=0 mount=D:/home/u/cd"},
        {"screenshot-dir = ~/Bilder\n", "/home/u", "scale=0 shots=/home/u/Bilder"},
        {"home = ~eva/Kurse\n", "/home/u", "scale=0 home=~eva/Kurse"},
        {"home = /opt/~/x\n", "/home/u", "scale=0 home=/opt/~/x"},
        {"home = ~/Kurse\n", "", "scale=0 home=~/Kurse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HostOptions o;
        std::string error;
        ASSERT_TRUE(apply_config_text(c.text, "my.conf", o, error, c.home)) << error;
        EXPECT_EQ(summary(o), c.want);
    }
}

// A relative xdg value counts as unset, so the path falls back to .config in the home folder. With
// neither place known the result is empty.
TEST(ConfigFile, DefaultPlace) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    } cases[] = {
        {"/x/config", "/home/u", "/x/config/vorlane/vorlane.conf"},
        {"", "/home/u", "/home/u/.config/vorlane/vorlane.conf"},
        {"relative", "/home/u", "/home/u/.config/vorlane/vorlane.conf"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(default_config_path(ConfigPlaces{c.xdg, c.home}), c.want) << c.xdg;
    }
}

TEST(ConfigFile, CommandLineWinsAndConfigNamesAnotherFile) {
    TempFolder dir;
    // The temporary folder plays the part of the xdg folder, so the default file has to lie in its
    // vorlane subfolder. other.conf and bad.conf lie outside it and are read only when named.
    std::filesystem::create_directories(dir.path() + "/vorlane");
    std::ofstream(dir.path() + "/vorlane/vorlane.conf") << "scale = 3\nfullscreen = yes\n";
    std::ofstream(dir.path() + "/other.conf") << "scale = 5\n";
    std::ofstream(dir.path() + "/bad.conf") << "# fine\nscale = x\n";
    const ConfigPlaces places{dir.path(), "/nonexistent"};
    // A file named by --config takes the place of the default one instead of adding to it:
    // other.conf gives "scale=5" without the default's fullscreen. The command line wins option by
    // option, so "--scale 2" keeps the fullscreen from the file.
    struct Case {
        std::vector<std::string> args;
        std::string want;
    } cases[] = {
        {{}, "scale=3 fullscreen"},
        {{"--scale", "2"}, "scale=2 fullscreen"},
        {{"--config", dir.path() + "/other.conf"}, "scale=5"},
        {{"--config=" + dir.path() + "/other.conf", "--scale=1"}, "scale=1"},
        {{"--config", dir.path() + "/bad.conf"},
         "vorlane: " + dir.path() + "/bad.conf:2: bad value for --scale: 'x' (N, 1-8)"},
        {{"--config", dir.path() + "/none.conf"},
         "vorlane: configuration file " + dir.path() + "/none.conf does not exist"},
        {{"--config", dir.path()}, "vorlane: configuration file " + dir.path() + " is not a file"},
        {{"--scale", "0"}, "vorlane: bad value for --scale: '0' (N, 1-8)"},
    };
    for (const Case& c : cases) {
        // back() on an empty vector is undefined, hence the separate label for the case without
        // arguments.
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        HostOptions o;
        std::string error;
        // An error from a file names the file and line, one from the command line names only the
        // option.
        bool ok = load_options(c.args, places, o, error);
        EXPECT_EQ(ok ? summary(o) : error, c.want);
    }
    // Without the default file there is nothing to read and nothing wrong.
    HostOptions o;
    std::string error;
    // A missing default file is no error, in contrast to the missing none.conf above, which was
    // asked for by name.
    EXPECT_TRUE(load_options({"--scale=2"}, ConfigPlaces{dir.path() + "/none", ""}, o, error))
        << error;
    EXPECT_EQ(summary(o), "scale=2");
}

}  // namespace
}  // namespace vorlane
