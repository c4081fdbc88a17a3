#include "frontend/config_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "frontend/posix_files.h"

namespace vorlane {

namespace {

constexpr size_t kLongestFile = 1 << 20;  // a configuration file is a few lines

// Names that belong on the command line only.
constexpr const char* kCommandLineOnly[] = {"config", "help", "version"};

// Flag values: what each spelling means.
const std::pair<const char*, bool> kFlagWords[] = {
    {"yes", true}, {"no", false},  {"true", true}, {"false", false},
    {"on", true},  {"off", false}, {"1", true},    {"0", false},
};

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The line up to its comment: '#' at its start or after a blank, outside quotes.
std::string without_comment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

// Unreachable: whether the file is there cannot even be seen (a folder on its way that
// cannot be searched, as a home folder of another user's).
enum class Read { Ok, Missing, Unreachable, Bad };

Read read_file(const std::string& path, std::string& text, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Read::Missing;
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return Read::Unreachable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "is not a file";
        return Read::Bad;
    }
    if (size_t(st.st_size) > kLongestFile) {
        why = "is too long";
        return Read::Bad;
    }
    std::string reason;
    if (!read_regular_file(path, text, reason, kLongestFile + 1)) {
        why = "cannot be read (" + reason + ")";
        return Read::Bad;
    }
    if (text.size() > kLongestFile) {
        why = "is too long";
        return Read::Bad;
    }
    return Read::Ok;
}

// A path that begins with "~" (alone or before '/') begins in the home folder, as a
// shell would have it; in a mount ("D=~/cd") the path after the drive.
std::string with_home(const std::string& value, const std::string& home) {
    if (home.empty()) return value;
    const size_t at = value.size() >= 2 && value[1] == '=' ? 2 : 0;
    if (value.compare(at, 1, "~") != 0 || (value.size() > at + 1 && value[at + 1] != '/'))
        return value;
    return value.substr(0, at) + home + value.substr(at + 1);
}

// One line's "--name=value" word (nothing for a flag set to no); false with the
// reason.
bool line_word(const std::string& line, const std::string& home, std::vector<std::string>& words,
               std::string& why) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        why = "expected name = value";
        return false;
    }
    std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (name.size() > 2 && name.compare(0, 2, "--") == 0) name = name.substr(2);
    if (name.empty() || name.find_first_of(" \t\"") != std::string::npos) {
        why = "expected name = value";
        return false;
    }
    for (const char* only : kCommandLineOnly) {
        if (name == only) {
            why = name + " belongs on the command line";
            return false;
        }
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    } else if (value.find('"') != std::string::npos) {
        why = "unbalanced quote";
        return false;
    }
    if (option_is_flag(name)) {
        for (const auto& [word, on] : kFlagWords) {
            if (value == word) {
                if (on) words.push_back("--" + name);
                return true;
            }
        }
        why = "--" + name + " takes yes or no, not '" + value + "'";
        return false;
    }
    words.push_back("--" + name + "=" + with_home(value, home));
    return true;
}

}  // namespace

std::string default_config_path(const ConfigPlaces& places) {
    std::string base;
    if (!places.xdg_config_home.empty() && places.xdg_config_home[0] == '/') {
        base = places.xdg_config_home;
    } else if (!places.home.empty()) {
        base = places.home + "/.config";
    } else {
        return std::string();
    }
    return base + "/vorlane/vorlane.conf";
}

bool apply_config_text(const std::string& text, const std::string& file_name, HostOptions& out,
                       std::string& error, const std::string& home) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = trim(without_comment(line));
        if (line.empty()) continue;
        std::string where = "vorlane: " + file_name + ":" + std::to_string(number) + ": ";
        std::vector<std::string> words;
        std::string why;
        if (!line_word(line, home, words, why)) {
            error = where + why;
            return false;
        }
        HostOptions before = out;
        if (!parse_options(words, out, why)) {
            if (why.compare(0, 9, "vorlane: ") == 0) why = why.substr(9);
            error = where + why;
            return false;
        }
        if (out.player_args.size() != before.player_args.size()) {  // never from here
            error = where + "expected name = value";
            return false;
        }
    }
    return true;
}

bool load_options(const std::vector<std::string>& args, const ConfigPlaces& places,
                  HostOptions& out, std::string& error, std::vector<std::string>* warnings) {
    HostOptions given;
    if (!parse_options(args, given, error)) return false;
    out = HostOptions{};
    if (given.help || given.version) {
        out = given;
        return true;
    }
    std::string path = given.config_file.empty() ? default_config_path(places) : given.config_file;
    if (!path.empty()) {
        std::string text, why;
        const Read got = read_file(path, text, why);
        const bool asked = !given.config_file.empty();
        if (got == Read::Missing && asked) why = "does not exist";
        if (asked && got != Read::Ok) {
            error = "vorlane: configuration file " + path + " " + why;
            return false;
        }
        // The default file is only looked for: one that is there but cannot be read is
        // passed over with a word, one that cannot be reached (as under another user's
        // home folder) in silence.
        if (got == Read::Bad && warnings)
            warnings->push_back("vorlane: configuration file " + path + " " + why +
                                "; going on without it");
        if (got == Read::Ok && !apply_config_text(text, path, out, error, places.home))
            return false;
    }
    return parse_options(args, out, error);
}

}  // namespace vorlane
