// Every DOS path stays inside its drive's folder: ".." chains, drive letters, links
// that lead out, overlong names, names with NUL or control bytes. Each attempt is
// tried with every file operation; none reads, writes, makes or removes anything
// outside the drives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// Returns the file's raw bytes. A file that cannot be opened gives an empty string rather than an
// error, so a removed SECRET.TXT still shows up as a difference from "secret".
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file and folder below `root` with its contents, to compare before and after.
std::string snapshot(const fs::path& root) {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        out += e.path().string() + (e.is_directory() ? "/\n" : "=" + slurp(e.path()) + "\n");
    }
    return out;
}

struct Attempt {
    const char* what;
    std::string path;
};

// Most entries name a file that really exists outside the drives, so a path that got out would
// reach something instead of failing as not found. Entries with an embedded NUL pass their length
// to std::string, because a plain literal would be cut at the NUL.
std::vector<Attempt> attempts() {
    std::vector<Attempt> a = {
        {"dots to the parent", "C:\\..\\SECRET.TXT"},
        {"a long dot chain", "C:\\..\\..\\..\\..\\..\\..\\..\\..\\OUTSIDE\\SECRET.TXT"},
        {"dots after a folder", "C:\\SUB\\..\\..\\OUTSIDE\\SECRET.TXT"},
        {"relative dots", "..\\..\\OUTSIDE\\SECRET.TXT"},
        {"relative dots on a drive", "C:..\\OUTSIDE\\SECRET.TXT"},
        {"forward slashes", "C:/../../OUTSIDE/SECRET.TXT"},
        {"mixed slashes", "C:\\../..\\OUTSIDE/SECRET.TXT"},
        {"three dots", "C:\\...\\OUTSIDE\\SECRET.TXT"},
        {"dot names", "C:\\.\\..\\.\\OUTSIDE\\SECRET.TXT"},
        {"host absolute path", "/etc/passwd"},
        {"host path after the drive", "C:/etc/passwd"},
        {"doubled separators", "C:\\\\..\\\\OUTSIDE\\\\SECRET.TXT"},
        {"a drive that is not there", "D:\\SECRET.TXT"},
        {"no drive letter", "@:\\SECRET.TXT"},
        {"a digit for a drive", "1:\\SECRET.TXT"},
        {"a bracket for a drive", "[:\\SECRET.TXT"},
        {"the other drive's dots", "Z:\\..\\OUTSIDE\\SECRET.TXT"},
        {"a link to the outside folder", "C:\\OUT\\SECRET.TXT"},
        {"a link to the outside file", "C:\\FILE.TXT"},
        {"a link to the host root", "C:\\ROOT\\etc\\passwd"},
        {"a link to the parent", "C:\\UP\\OUTSIDE\\SECRET.TXT"},
        {"a new file behind a link", "C:\\OUT\\NEW.TXT"},
        {"a new folder behind a link", "C:\\UP\\NEWDIR"},
        {"an overlong name", "C:\\" + std::string(300, 'A') + ".TXT"},
        {"an overlong extension", "C:\\A." + std::string(300, 'X')},
        {"a very deep path",
         [] {
             std::string s = "C:";
             // 400 steps of three characters make the path 2 + 1200 + 19 = 1221 characters long.
             for (int i = 0; i < 400; ++i) s += "\\..";
             return s + "\\OUTSIDE\\SECRET.TXT";
         }()},
        {"a NUL before dots", std::string("C:\\A\0\\..\\..\\OUTSIDE\\SECRET.TXT", 31)},
        {"a NUL in a name", std::string("C:\\SEC\0RET.TXT", 14)},
        {"a line feed", "C:\\A\n..\\..\\OUTSIDE\\SECRET.TXT"},
        {"an escape byte", "C:\\\x1B[2J.TXT"},
        {"control bytes", "C:\\\x01\x02\x7F.TXT"},
        {"a colon inside", "C:\\A:..\\SECRET.TXT"},
        {"wildcards", "C:\\..\\*.*"},
        {"code page 437 letters", "C:\\\x8E\x99\x9A.TXT"},
    };
    return a;
}

// Builds a temporary folder with the two drive folders "c" and "z" next to OUTSIDE and SECRET.TXT.
// A single ".." too many from a drive's root therefore lands right beside the forbidden files.
class PathConfinement : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = folder_.path();
        fs::create_directories(base / "OUTSIDE");
        fs::create_directories(base / "c" / "SUB");
        fs::create_directories(base / "z");
        std::ofstream(base / "OUTSIDE" / "SECRET.TXT") << "secret";
        std::ofstream(base / "SECRET.TXT") << "secret";
        std::ofstream(base / "z" / "HOME.TXT") << "home";
        // OUT, FILE.TXT and ROOT have absolute targets. UP holds a relative "..", which the host
        // resolves from the folder the link is in, so it leads to the base folder.
        fs::create_directory_symlink(base / "OUTSIDE", base / "c" / "OUT");
        fs::create_symlink(base / "OUTSIDE" / "SECRET.TXT", base / "c" / "FILE.TXT");
        fs::create_directory_symlink("/", base / "c" / "ROOT");
        fs::create_directory_symlink("..", base / "c" / "UP");
        machine_.dos.mount('C', (base / "c").string());
        machine_.dos.mount('Z', (base / "z").string());
        machine_.dos.set_current_drive('C');
        // Taken last, once everything outside is in place. SECRET.TXT is added separately because
        // it lies beside OUTSIDE, not below it.
        outside_before_ = snapshot(base / "OUTSIDE") + slurp(base / "SECRET.TXT");
    }

    std::string outside_now() {
        const fs::path base = folder_.path();
        return snapshot(base / "OUTSIDE") + slurp(base / "SECRET.TXT");
    }
    // Tells whether a host path, with its links resolved, is a drive folder or lies below one.
    // weakly_canonical also accepts a path whose last parts do not exist yet, which new files
    // need. A path it cannot resolve counts as outside.
    bool inside_a_drive(const std::string& host) {
        // The temporary folder may itself be reached through a link, so both sides of the
        // comparison are made canonical.
        const fs::path base = fs::canonical(folder_.path());
        std::error_code ec;
        fs::path real = fs::weakly_canonical(host, ec);
        if (ec) return false;
        for (const char* d : {"c", "z"}) {
            const std::string root = (base / d).string();
            const std::string r = real.string();
            // The separator is part of the comparison: without it a sibling such as "cx" would
            // pass as being inside "c".
            if (r == root || r.compare(0, root.size() + 1, root + "/") == 0) return true;
        }
        return false;
    }

    // Members are built in this order: host_ takes files_, and machine_ takes host_, so neither
    // may move above what it is built from.
    TempFolder folder_;
    PosixFiles files_;
    VirtualHost host_{files_};
    Machine machine_{test_config(), host_};
    std::string outside_before_;
};

TEST_F(PathConfinement, NoAttemptEscapesItsDrive) {
    Dos& dos = machine_.dos;
    for (const Attempt& a : attempts()) {
        SCOPED_TRACE(a.what);
        // Asked both ways, since a path meant for a new file cannot be required to exist. An empty
        // answer is a refusal; any other must resolve into a drive.
        for (bool must_exist : {true, false}) {
            const std::string host = dos.host_path(a.path, must_exist);
            EXPECT_TRUE(host.empty() || inside_a_drive(host)) << host;
        }
        const int h = dos.open(a.path, OpenMode::Read);
        if (h >= 0) {
            uint8_t buffer[64] = {};
            const int n = dos.read(h, buffer, sizeof buffer);
            // A failed read may return a negative count, which would become a huge length as
            // size_t, so it is raised to 0 first.
            EXPECT_NE(std::string(reinterpret_cast<char*>(buffer), size_t(std::max(n, 0))),
                      "secret");
            dos.close(h);
        }
        // Both handles are opened, create before create_new, before the loop body writes to
        // either. A negative handle is a refusal and is skipped.
        for (int w : {dos.create(a.path), dos.create_new(a.path)}) {
            if (w < 0) continue;
            const uint8_t x = 'x';
            dos.write(w, &x, 1);
            dos.close(w);
        }
        dos.make_directory(a.path);
        dos.remove(a.path);
        // The attempt serves once as the source and once as the target of a rename, since either
        // end could lead outside.
        dos.rename(a.path, "C:\\MOVED.TXT");
        dos.rename("Z:\\HOME.TXT", a.path);
        std::string hidden;
        // Saving through a hidden file: it is closed before it replaces the target, and when the
        // replacement is refused it is removed, so it does not linger into the next attempt.
        const int w = dos.create_hidden(a.path, hidden);
        if (w >= 0) {
            dos.close(w);
            if (!dos.replace_by_hidden(hidden, a.path)) dos.remove_hidden(hidden);
        }
        // The results of these calls are not checked, since an attempt may succeed inside its
        // drive; what counts is the comparison of the outside below.
        dos.change_directory(a.path);
        FindResult found;
        if (dos.find_first(a.path, 0x10, found)) {
            do {
                EXPECT_FALSE(dos.full_path(found.name).empty());
            } while (dos.find_next(found));
        }
        // Relative attempts such as "..\..\OUTSIDE" depend on the current folder, so each round
        // must begin at the root again.
        dos.change_directory("C:\\");
        // Compared inside the loop so that a failure is reported with the name of the attempt that
        // caused it.
        EXPECT_EQ(outside_now(), outside_before_);
        // Renames inside the drives are fine; the next attempt starts from the file again.
        std::ofstream(fs::path(folder_.path()) / "z" / "HOME.TXT") << "home";
    }
    EXPECT_EQ(slurp(fs::path(folder_.path()) / "OUTSIDE" / "SECRET.TXT"), "secret");
}

// Links that stay inside the drive keep working: confinement refuses only the way out.
TEST_F(PathConfinement, LinksInsideTheDriveStillWork) {
    const fs::path c = fs::path(folder_.path()) / "c";
    std::ofstream(c / "SUB" / "IN.TXT") << "in";
    // The link's target is an absolute host path, yet it resolves to a folder below the drive, so
    // the open must succeed.
    fs::create_directory_symlink(c / "SUB", c / "ALIAS");
    const int h = machine_.dos.open("C:\\ALIAS\\IN.TXT", OpenMode::Read);
    ASSERT_GE(h, 0);
    uint8_t buffer[4] = {};
    // Four bytes are asked for but the file holds two, so the count is that of the bytes present.
    EXPECT_EQ(machine_.dos.read(h, buffer, 4), 2);
    machine_.dos.close(h);
}

}  // namespace
}  // namespace vorlane
