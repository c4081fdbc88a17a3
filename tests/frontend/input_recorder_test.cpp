// --record's lines: every key word comes back from its name, typed characters share a
// text line only as fast as a text line replays them, and nothing replays out of order.
#include <gtest/gtest.h>

#include <cstdio>

#include "frontend/input_recorder.h"
#include "frontend/key_map.h"
#include "frontend/input_script.h"
#include "frontend/key_names.h"

namespace vorlane {
namespace {

// Checks the names that key words go by in input scripts, and the script lines InputRecorder
// writes. The KeyName tests turn words into names with key_name and back with key_word. The others
// hand recorded() a session, a function that makes timed calls on a recorder, and look at the text
// it left in the file. The last one feeds that text to parse_input_script, which holds writer and
// reader to one format.
TEST(KeyName, EveryKeyWordReadsBackAsItself) {
    // The counter is 32 bits wide because a uint16_t could not pass 0xFFFF and the loop would
    // never end. As a name has to read back as its own word, no two words may share one: with
    // 0x1E61 called 'a', 0x0061 needs another name.
    for (uint32_t w = 0; w <= 0xFFFF; ++w) {
        const uint16_t word = uint16_t(w);
        const std::string name = key_name(word);
        uint16_t back = 0;
        ASSERT_TRUE(key_word(name, back)) << std::hex << w << " " << name;
        ASSERT_EQ(back, word) << std::hex << w << " " << name;
    }
}

// What --record writes for every key word a key press in the window gives (any key,
// any of Shift, Ctrl, Alt, Num Lock): a name, never the word in hex, read back as the
// same word.
TEST(KeyName, EveryWordOfAKeyPressHasAName) {
    int words = 0;
    for (int usb = 0; usb < 256; ++usb)
        for (int m = 0; m < 16; ++m) {
            const KeyMods mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0};
            // Letter keys (USB usages 4-29) come with their letter as the key code.
            const int keycode = usb >= 4 && usb <= 29 ? 'a' + usb - 4 : 0;
            const std::optional<uint16_t> word = key_word_for_press(keycode, usb, mods);
            if (!word) continue;
            ++words;
            const std::string name = key_name(*word);
            EXPECT_NE(name.rfind("0x", 0), 0u) << "usb " << usb << " mods " << m << ": " << name;
            uint16_t back = 0;
            EXPECT_TRUE(key_word(name, back) && back == *word) << name;
        }
    // Without this the loops above would pass unchecked if key_word_for_press gave no words.
    EXPECT_GT(words, 100);
}

TEST(KeyName, NamesAsTheScriptWritesThem) {
    const std::pair<uint16_t, const char*> cases[] = {
        {0x1C0D, "Enter"},  {0x011B, "Esc"},  {0x2E03, "Ctrl+C"}, {0x1F00, "Alt+S"},
        {0x1E61, "'a'"},    {0x2822, "'\"'"}, {0x2827, "\"'\""},  {0x0084, "'ä'"},
        {0xE00D, "0xE00D"}, {0x1E41, "'A'"},  {0x8500, "F11"},  {0x8600, "F12"},
        {0x0F00, "Shift+Tab"}, {0x6B00, "Alt+F4"}, {0x5400, "Shift+F1"}, {0x8A00, "Ctrl+F12"},
        {0x7800, "Alt+1"},  {0x8300, "Alt+="}, {0x1C0A, "Ctrl+Enter"}, {0x7300, "Ctrl+Left"},
    };
    for (const auto& [word, name] : cases) EXPECT_EQ(key_name(word), name) << std::hex << word;
}

std::string recorded(void (*session)(InputRecorder&)) {
    std::FILE* out = std::tmpfile();
    {
        // The recorder must be gone before the file is read: a last text line, such as the one
        // with "d" below, is still open when the session returns, and no further call would end
        // it.
        InputRecorder r(out);
        session(r);
    }
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
    std::fclose(out);
    return text;
}

TEST(InputRecorder, LinesOfASession) {
    struct Case {
        const char* what;
        void (*session)(InputRecorder&);
        const char* lines;
    };
    const Case cases[] = {
        {"characters a millisecond apart share a line, a later one starts the next",
         [](InputRecorder& r) {
             // A text line replays a character per millisecond, so a, b and c come out at 100, 101
             // and 102. The c typed at 101 fits that, whereas d would come out at 103 instead of
             // 500 and needs its own line.
             r.key(100, key_of_char('a'));
             r.key(101, key_of_char('b'));
             r.key(101, key_of_char('c'));
             r.key(500, key_of_char('d'));
         },
         "100 text \"abc\"\n500 text \"d\"\n"},
        {"a quote is a key of its own; other keys end the text",
         [](InputRecorder& r) {
             r.key(10, key_of_char('x'));
             // Inside a text line this character would end the string.
             r.key(10, key_of_char('"'));
             r.key(11, key_of_char('y'));
             r.key(20, 0x1C0D);
         },
         "10 text \"x\"\n10 key '\"'\n11 text \"y\"\n20 key Enter\n"},
        {"a key right after a text waits for the text's last character",
         [](InputRecorder& r) {
             r.key(100, key_of_char('a'));
             r.key(100, key_of_char('b'));
             r.key(100, key_of_char('c'));
             // The three characters replay until 102, so Enter at 101 would overtake the c; its
             // line is moved to 102.
             r.key(101, 0x1C0D);
         },
         "100 text \"abc\"\n102 key Enter\n"},
        {"the pointer only when it moved; a press after a move says where",
         [](InputRecorder& r) {
             r.pointer(5, 10, 20);
             r.pointer(6, 10, 20);
             // The place differs from the last one written, so a mouse line has to precede the
             // press. The calls at 8 and 9 are at the same place and need none.
             r.button(7, 0, true, 30, 40);
             r.button(8, 0, false, 30, 40);
             r.button(9, 1, true, 30, 40);
         },
         "5 mouse 10 20\n7 mouse 30 40\n7 press left\n8 release left\n9 press right\n"},
        {"a screenshot where F12 was pressed, and the text before it",
         [](InputRecorder& r) {
             r.key(3, key_of_char(0x84));
             r.screenshot(9, "./vorlane-1.png");
         },
         "3 text \"ä\"\n9 screenshot \"./vorlane-1.png\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(recorded(c.session), c.lines) << c.what;
}

// Whatever the recorder writes, the script reader reads.
TEST(InputRecorder, TheScriptReaderReadsItsLines) {
    const std::string text = recorded([](InputRecorder& r) {
        r.key(100, key_of_char('E'));
        r.key(101, key_of_char(0x94));
        r.key(150, key_of_char('"'));
        r.key(151, key_of_char('\''));
        r.key(160, 0x2E03);
        r.key(170, 0xE00D);
        r.button(180, 2, true, 700, 470);
        r.button(190, 2, false, 700, 470);
        r.screenshot(200, "./shot.png");
    });
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(parse_input_script(text, "rec.txt", events, error)) << error << "\n" << text;
    const uint16_t keys[] = {
        key_of_char('E'), key_of_char(0x94), key_of_char('"'), key_of_char('\''), 0x2E03, 0xE00D};
    // Six keys, then mouse, press, release and screenshot; the release is where the press was and
    // adds no mouse line. Asserted because the checks below index up to events[9].
    ASSERT_EQ(events.size(), 10u) << text;
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(events[i].key, keys[i]) << i;
    EXPECT_EQ(events[1].at_ms, 101u);
    EXPECT_EQ(events[6].kind, InputKind::Mouse);
    EXPECT_EQ(events[6].x, 700);
    EXPECT_EQ(events[7].kind, InputKind::Press);
    EXPECT_EQ(events[7].button, 2);
    EXPECT_EQ(events[9].kind, InputKind::Screenshot);
    EXPECT_EQ(events[9].file, "./shot.png");
}

}  // namespace
}  // namespace vorlane
