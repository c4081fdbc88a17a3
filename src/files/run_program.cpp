#include "files/run_program.h"

#include <algorithm>

#include "devices/ems_use.h"
#include "devices/shutdown.h"
#include "devices/video_modes.h"
#include "gfx/fonts.h"
#include "player/buffers.h"
#include "player/messages.h"
#include "player/player.h"

namespace vorlane {

namespace {

// The program, or the command interpreter when no file has the program's name; a
// line without words (empty or blanks only) ends a chain at once and otherwise starts
// the interpreter for interactive use. The DOS result: an exit code, 0 for a chain,
// or Dos::kExecFailed.
int start(Player& p, std::string_view line, std::vector<std::string> words, bool chain) {
    Dos& dos = p.m.dos;
    if (words.empty()) return chain ? 0 : dos.spawn_shell("", true);
    const std::string program = words.front();
    words.erase(words.begin());
    int r = dos.spawn(program, words, !chain);
    if (r == Dos::kExecNotFound) r = dos.spawn_shell(line, !chain);
    return r;
}

[[noreturn]] void out_of_memory(Player& p) {
    raise_alert(p, kAlertMemory);
    shutdown(p, 1);
}

}  // namespace

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) break;
        if (words.size() + 1 == kMaxWords) {
            words.emplace_back(line.substr(i));
            break;
        }
        const size_t end = std::min(line.find(' ', i), line.size());
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

void run_program(Player& p, std::string_view command_line, bool chain, bool text_screen) {
    const std::string mode = current_mode_name(p);
    release_scratch_buffer(p);
    if (text_screen) {
        font_cache_forget(p);
        release_font_arena(p);
        set_video_mode(p, "TXT");
    }
    // The player's memory is DOS blocks already: there is no heap of its own that
    // could give free memory back before the program runs.

    const std::vector<std::string> words = split_words(command_line);
    const int r = start(p, command_line, words, chain);
    if (r != Dos::kExecFailed) {
        if (chain) shutdown(p, 0);
        if (text_screen && !words.empty()) {
            p.m.gfx.out_text(message_text(kAlertGroup, kMessageWhenReady));
            p.m.bios.read_key();  // no echo; the key is discarded
        }
    }

    if (text_screen) {
        ems_init(p);
        set_video_mode(p, mode);
        if (!allocate_font_arena(p)) out_of_memory(p);
    }
    if (!allocate_scratch_buffer(p)) out_of_memory(p);
    // The font loads through the scratch buffer, so only now.
    if (text_screen) font_cache_restore(p);
}

}  // namespace vorlane
