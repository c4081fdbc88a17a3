// Saves of variable files and courses: what killed saves left behind, FIFOs in place
// of files, and players that save the same file at once.
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "expr/vars.h"
#include "files/course_save.h"
#include "files/var_file.h"
#include "script/loader.h"
#include "support/course_builder.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

TEST(WholeFile, WhatKilledSavesLeftNeverBlocksASave) {
    auto t = make_test_player();
    Player& p = t->player;
    // Ten of the fixed names older versions used, ten hidden ones of our own kind.
    std::vector<std::string> stale;
    for (int i = 0; i < 10; ++i) {
        stale.push_back(std::string("VRSAVE") + char('0' + i) + ".$$$");
        stale.push_back(".vorlane-save-stale" + std::to_string(i));
    }
    for (const std::string& name : stale) {
        // The temporary stream closes at the end of the statement, so each stale file is complete
        // before a save begins.
        std::ofstream(t->host_path("C:\\") + "/" + name) << "killed half way";
    }
    t->load_text(CourseBuilder().page("h").line("H").to_buffer());
    p.shell.course_path = "C:\\KURS1.VRC";
    set_string(p.vars, 'A', "gerettet");
    // The first round creates both files, the second has to replace existing ones.
    for (int round = 0; round < 2; ++round) {
        save_vars(p, "C:\\KURS1.VAR");
        EXPECT_EQ(save_course(p), 1);
    }
    EXPECT_EQ(p.shell.alert_text, "");
    // 52 empty number and flag lines take 104 bytes, so A$ starts at offset 104; "gerettet" and
    // its CR LF make 10.
    EXPECT_EQ(t->read_file("C:\\KURS1.VAR").substr(104, 10), "gerettet\r\n");
    EXPECT_EQ(t->read_file("C:\\KURS1.VRC").substr(0, 9), "@MS3.02\r\n");
    std::vector<std::string> want = stale;
    want.push_back("KURS1.VAR");
    want.push_back("KURS1.VRC");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(t->host_names("C:\\"), want);  // nothing of ours is left, theirs untouched
    for (const std::string& name : stale)
        EXPECT_EQ(read_host_file(t->host_path("C:\\") + "/" + name), "killed half way");
}

// Should the player open the FIFO after all, and so wait for its other end, this opens
// the other end after a grace time and feeds it `bytes`: the test then fails on what
// the player did instead of hanging.
class HangBreaker {
public:
    HangBreaker(const std::string& fifo, const std::string& bytes)
        : thread_([this, fifo, bytes] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate covers a done_ that was set before the wait began, when the
              // notification would be lost. It also sends spurious wakeups back to waiting.
              if (done_cv_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; }))
                  return;
              // Opening for both reading and writing supplies whichever end the player waits for.
              // On Linux such an open of a FIFO does not wait itself.
              const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
              if (fd < 0) return;
              (void)!::write(fd, bytes.data(), bytes.size());
              ::close(fd);
          }) {}
    ~HangBreaker() {
        {
            // done_ changes under the mutex so that the thread cannot miss it between testing the
            // predicate and going to sleep. The join then ends the wait early when the player has
            // returned in time.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    // Must stay the last member: members are initialised in the order of declaration, and the
    // thread uses the three above as soon as it starts.
    std::thread thread_;
};

bool is_fifo(const std::string& host) {
    struct stat st {};
    // lstat looks at the name itself, so a link that leads to a FIFO would not count.
    return ::lstat(host.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(WholeFile, AFifoIsAFileThatCannotBeOpened) {
    const std::string var_lines = "7\r\n";
    const std::string course = CourseBuilder().page("h").line("H").build("\r\n");
    struct Case {
        const char* what;
        // A reference, so the strings above must outlive the table.
        const std::string& fed;  // what the FIFO would give a player that opened it
        void (*run)(Player&);
        const char* alert;
    };
    // Loading or saving variables reports through an alert, while the course functions report
    // through their result and leave the alert text empty.
    const Case cases[] = {
        {"variables loaded", var_lines, [](Player& p) { load_vars(p, "C:\\PIPE"); },
         "Datei nicht gefunden"},
        {"variables saved", var_lines, [](Player& p) { save_vars(p, "C:\\PIPE"); },
         "Kein Dateiname angegeben"},
        {"the course saved", var_lines,
         [](Player& p) {
             p.shell.course_path = "C:\\PIPE";
             EXPECT_EQ(save_course(p), 0);
         },
         ""},
        {"a course loaded", course,
         [](Player& p) {
             std::string path = "C:\\PIPE";
             EXPECT_EQ(load_course(p, path), kLoadMissing);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = make_test_player();
        Player& p = t->player;
        t->load_text(CourseBuilder().page("h").line("H").to_buffer());
        const std::string fifo = t->host_path("C:\\PIPE");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        {
            // The inner block ends the breaker, and joins its thread, before the checks below look
            // at the FIFO.
            HangBreaker breaker(fifo, c.fed);
            c.run(p);
        }
        EXPECT_EQ(p.shell.alert_text, c.alert);
        // Had the player read the "7" from the FIFO, A would now be marked as assigned.
        EXPECT_FALSE(p.vars.numeric_set[0]);
        // A save that put a finished file in place of the name would have turned the FIFO into a
        // regular file.
        EXPECT_TRUE(is_fifo(fifo));
        EXPECT_EQ(t->host_names("C:\\"), std::vector<std::string>{"PIPE"});
    }
}

// The variable file of writer `w`'s save `n`: every string names both, and is long
// enough for the file to take several writes.
std::string token(int w, int n) {
    // Padding brings every token used here to exactly 60 characters, which the final check relies
    // on. A file is then 104 + 26 * 62 = 1716 bytes.
    std::string s = "writer " + std::to_string(w) + " save " + std::to_string(n) + " ";
    while (s.size() < 60) s += '.';
    return s;
}

std::string file_of(const std::string& string_line) {
    std::string out(52 * 2, '\0');
    for (size_t i = 0; i < out.size(); i += 2) out[i] = '\r', out[i + 1] = '\n';
    for (int i = 0; i < 26; ++i) out += string_line + "\r\n";
    return out;
}

TEST(WholeFile, PlayersSavingOneFileAtOnceLeaveItWholeForEveryReader) {
    constexpr int kWriters = 6;
    constexpr int kSaves = 25;
    constexpr int kReaders = 2;
    TempFolder shared;
    const std::string host = shared.path() + "/SHARED.VAR";
    // A whole file is in place before the first thread starts, so readers have no excuse for
    // finding it missing or empty.
    std::ofstream(host, std::ios::binary) << file_of(token(-1, 0));

    std::atomic<int> writing{kWriters};
    std::atomic<int> reads{0}, broken{0}, alerts{0};
    std::mutex first_mutex;
    std::string first_broken;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            // Every writer has a player of its own; the folder mounted as S: is all that the
            // players share.
            auto t = make_test_player();
            t->machine.dos.mount('S', shared.path());
            Player& p = t->player;
            for (int n = 0; n < kSaves; ++n) {
                // All 26 strings carry the same token, so a file mixed from two saves shows as
                // lines that differ.
                for (int i = 0; i < 26; ++i) set_string(p.vars, uint8_t('A' + i), token(w, n));
                save_vars(p, "S:\\SHARED.VAR");
                if (!p.shell.alert_text.empty()) ++alerts;
            }
            // Readers run until this reaches 0, so they keep reading as long as any writer is
            // still saving.
            --writing;
        });
    }
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&] {
            while (writing > 0) {
                const std::string got = read_host_file(host);
                const size_t at = got.find("\r\n", 104);
                // The first string tells which save this is, and the whole file is rebuilt from it
                // for comparison. The size test comes first because substr throws when it starts
                // beyond the end.
                const bool whole = got.size() > 104 && at != std::string::npos &&
                                   got == file_of(got.substr(104, at - 104));
                ++reads;
                if (!whole) {
                    ++broken;
                    // The counters are atomic, but the string needs the lock as two readers may
                    // find a broken file at once.
                    std::lock_guard<std::mutex> lock(first_mutex);
                    if (first_broken.empty()) first_broken = got.empty() ? "(empty)" : got;
                }
            }
        });
    }
    // After the joins no thread is left, so first_broken can be read without its mutex.
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(broken.load(), 0) << "of " << reads.load() << " reads; the first:\n" << first_broken;
    // Without a single read, zero broken files would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(alerts.load(), 0);
    const std::string last = read_host_file(host);
    // Any writer may have come last, so only the wholeness of the file is checked, not whose it
    // is.
    EXPECT_EQ(last, file_of(last.substr(104, 60)));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(shared.path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"SHARED.VAR"});
}

}  // namespace
}  // namespace vorlane
