/*
 * Starts one speech process for each page view that differs from the last one spoken. Both
 * observer calls go to PageWatch first, which may raise the view's generation, and speak_if_new
 * then compares that with spoken_. Started children are collected without blocking before the next
 * start, and with blocking in the destructor.
 */
#include "frontend/page_speech.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vorlane {

PageSpeech::~PageSpeech() { reap(true); }

std::string PageSpeech::find_speaker(const std::string& search_path) {
    size_t from = 0;
    // "<=" lets the last folder end the loop: "/a:/b" has size 5, so from goes 0, 3, 6. An empty
    // path makes one pass and finds nothing.
    while (from <= search_path.size()) {
        size_t end = search_path.find(':', from);
        if (end == std::string::npos) end = search_path.size();
        const std::string folder = search_path.substr(from, end - from);
        from = end + 1;
        if (folder.empty() || folder[0] != '/') continue;  // only absolute folders
        const std::string program = folder + "/spd-say";
        struct stat st;
        if (::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(program.c_str(), X_OK) == 0)
            return program;
    }
    return "";
}

void PageSpeech::learner_waits(const Player& p) {
    PageWatch::learner_waits(p);
    // The base call only notes the player; without refresh the generation would still be that of
    // the earlier view.
    refresh();
    speak_if_new();
}

void PageSpeech::run_ends(const Player& p) {
    PageWatch::run_ends(p);
    speak_if_new();
}

void PageSpeech::speak_if_new() {
    if (generation() == spoken_) return;
    // Set before the text is looked at, so an empty page or a failed start is not tried again.
    spoken_ = generation();
    std::string text = page_view_speech(view());
    if (text.empty()) return;
    reap(false);
    // "--": a text that begins with '-' is text, not an option.
    std::string name = "spd-say", cancel = "--cancel", end = "--";
    char* argv[] = {name.data(), cancel.data(), end.data(), text.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program_.c_str(), &quiet, nullptr, argv, environ) == 0)
        children_.push_back(int(pid));
    posix_spawn_file_actions_destroy(&quiet);
}

// spd-say hands the text over and ends at once: those that ended are waited for, at
// the end all of them.
void PageSpeech::reap(bool wait) {
    std::vector<int> left;
    for (int pid : children_) {
        int status = 0;
        pid_t r;
        do r = ::waitpid(pid_t(pid), &status, wait ? 0 : WNOHANG);
        while (r < 0 && errno == EINTR);
        // Only 0, still running, keeps the pid; an ended child or an error drops it.
        if (r == 0) left.push_back(pid);
    }
    children_ = std::move(left);
}

}  // namespace vorlane
