/*
 * Tests the two ways a key press in the window becomes a BIOS key word, with the scan code in the
 * high byte and the character in the low one. Typed characters arrive as UTF-8 and become code
 * page 437 bytes, which key_words_for_text joins to the scan code its caller gives. Other keys go
 * through key_word_for_press, which yields no word for a press that types text, so that it is left
 * to the first way. The tests with SDL's key constants are built where VORLANE_HAVE_SDL is set.
 */
#include "frontend/key_map.h"

#include <gtest/gtest.h>
#include <iconv.h>

#if VORLANE_HAVE_SDL
#include <SDL.h>
#endif

namespace vorlane {
namespace {

// glibc's own CP437 converter is the reference for the code page table.
TEST(KeyMap, Cp437AgreesWithIconv) {
    // UTF-32LE names the byte order, so iconv writes no byte order mark and the character fits the
    // four bytes of out.
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    ASSERT_NE(cd, iconv_t(-1)) << "iconv has no CP437";
    for (int code = 0x80; code <= 0xFF; ++code) {
        char in = char(code);
        unsigned char out[4] = {};
        // iconv moves both pointers and counts the sizes down, so they are set anew for each code.
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t in_left = 1, out_left = 4;
        ASSERT_NE(iconv(cd, &inp, &in_left, &outp, &out_left), size_t(-1)) << code;
        // Joins the little-endian bytes whatever the host's own order: 0x84 gives E4 00 00 00,
        // which is U+00E4. The top byte is widened first because shifting it as an int could reach
        // the sign bit.
        uint32_t cp = out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24;
        EXPECT_EQ(cp437_from_unicode(cp), code) << std::hex << "U+" << cp;
    }
    iconv_close(cd);
    EXPECT_EQ(cp437_from_unicode('A'), 'A');
    EXPECT_EQ(cp437_from_unicode('~'), '~');
    EXPECT_EQ(cp437_from_unicode(0x0A), 0) << "control characters are not typed";
    EXPECT_EQ(cp437_from_unicode(0x7F), 0);
    EXPECT_EQ(cp437_from_unicode(0x20AC), 0) << "the euro sign is not in the code page";
}

TEST(KeyMap, TypedTextBecomesKeyWords) {
    struct Case {
        const char* what;
        std::string_view utf8;
        std::vector<uint16_t> want;
    };
    // The expected words have the 0x28 passed below as their high byte: ä is 0x84, hence 0x2884.
    // In the broken sequence the stray \xC3 is dropped and the bracket after it, itself 0x28, is
    // kept. \xC0\xAF spells a slash in two bytes where one is enough, and \xED\xA0\x80 is the
    // surrogate U+D800; neither gives a word.
    const Case cases[] = {
        {"German letters and a blank", "a\xC3\xA4 \xC3\x9F", {0x2861, 0x2884, 0x2820, 0x28E1}},
        {"capital umlauts", "\xC3\x84\xC3\x96\xC3\x9C", {0x288E, 0x2899, 0x289A}},
        {"euro sign dropped", "\xE2\x82\xAC!", {0x2821}},
        {"control character dropped", "\x01", {}},
        {"cut-off sequence", "\xC3", {}},
        {"broken sequence keeps what follows", "\xC3(", {0x2828}},
        {"overlong encoding", "\xC0\xAF", {}},
        {"surrogate", "\xED\xA0\x80", {}},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> got;
        key_words_for_text(c.utf8, 0x28, got);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

#if VORLANE_HAVE_SDL

constexpr KeyMods kNone{};
// The flags are Shift, Ctrl, Alt and Num Lock by position, so reordering the members of KeyMods
// would silently change these constants.
constexpr KeyMods kShift{true, false, false, false};
constexpr KeyMods kCtrl{false, true, false, false};
constexpr KeyMods kAlt{false, false, true, false};
constexpr KeyMods kNum{false, false, false, true};
constexpr KeyMods kNumShift{true, false, false, true};

TEST(KeyMap, PressesBecomeBiosWords) {
    struct Case {
        const char* what;
        int keycode;
        SDL_Scancode scancode;
        KeyMods mods;
        std::optional<uint16_t> want;
    };
    // No word differs from the word 0x0000, which Ctrl+Break gives, so results are compared as
    // optionals.
    const std::optional<uint16_t> none;
    // The scan code follows the physical key, the character follows the layout: a German Z is
    // where SDL has Y, so Ctrl+Z is that key's 0x15 with 'z' & 0x1F = 0x1A. On the keypad Shift
    // undoes Num Lock, which makes 8 the Up key again, 0x4800.
    const Case cases[] = {
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, 0x1C0D},
        {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kCtrl, 0x1C0A},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNone, 0x1C0D},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, 0x011B},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, 0x0E08},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, 0x0F09},
        {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, kShift, 0x0F00},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, 0x3B00},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, 0x4400},
        {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, kShift, 0x5400},
        {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, kCtrl, 0x6700},
        {"Alt+F2", SDLK_F2, SDL_SCANCODE_F2, kAlt, 0x6900},
        {"F11 is the host's", SDLK_F11, SDL_SCANCODE_F11, kNone, none},
        {"F12 is the host's", SDLK_F12, SDL_SCANCODE_F12, kNone, none},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, 0x4800},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNone, 0x5000},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, 0x4B00},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, kNone, 0x4D00},
        {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kCtrl, 0x7300},
        {"Ctrl+Up is dropped", SDLK_UP, SDL_SCANCODE_UP, kCtrl, none},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, 0x4700},
        {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, 0x5100},
        {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, 0x5300},
        {"Ctrl+S", 's', SDL_SCANCODE_S, kCtrl, 0x1F13},
        {"Ctrl+A", 'a', SDL_SCANCODE_A, kCtrl, 0x1E01},
        {"Ctrl+Z on a German keyboard", 'z', SDL_SCANCODE_Y, kCtrl, 0x151A},
        {"Ctrl+Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, kCtrl, 0x0000},
        {"Pause alone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, kNone, none},
        {"a is typed text", 'a', SDL_SCANCODE_A, kNone, none},
        {"Shift+a is typed text", 'a', SDL_SCANCODE_A, kShift, none},
        {"blank is typed text", ' ', SDL_SCANCODE_SPACE, kNone, none},
        {"Ctrl+blank", ' ', SDL_SCANCODE_SPACE, kCtrl, 0x3920},
        {"Alt+X", 'x', SDL_SCANCODE_X, kAlt, 0x2D00},
        {"Alt+1", '1', SDL_SCANCODE_1, kAlt, 0x7800},
        {"Alt+=", '=', SDL_SCANCODE_EQUALS, kAlt, 0x8300},
        {"Ctrl+1 is dropped", '1', SDL_SCANCODE_1, kCtrl, none},
        {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, 0x4800},
        {"keypad 8 with Num Lock types", SDLK_KP_8, SDL_SCANCODE_KP_8, kNum, none},
        {"keypad 8 with Num Lock and Shift", SDLK_KP_8, SDL_SCANCODE_KP_8, kNumShift, 0x4800},
        {"Ctrl+keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, kCtrl, 0x7300},
        {"keypad 5 without Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, kNone, none},
        {"a key the PC lacks", SDLK_MENU, SDL_SCANCODE_APPLICATION, kNone, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_word_for_press(c.keycode, c.scancode, c.mods), c.want) << c.what;
    }
}

// pc_scan_code goes by the key's position, not by what is printed on it, and answers 0 for a key
// without a PC scan code.
TEST(KeyMap, PhysicalKeysHavePcScanCodes) {
    EXPECT_EQ(pc_scan_code(SDL_SCANCODE_A), 0x1E);
    EXPECT_EQ(pc_scan_code(SDL_SCANCODE_APOSTROPHE), 0x28) << "the key of \xC3\xA4";
    EXPECT_EQ(pc_scan_code(SDL_SCANCODE_NONUSBACKSLASH), 0x56) << "the < > key";
    EXPECT_EQ(pc_scan_code(SDL_SCANCODE_KP_8), 0x48);
    EXPECT_EQ(pc_scan_code(SDL_SCANCODE_APPLICATION), 0);
}

#endif  // VORLANE_HAVE_SDL

}  // namespace
}  // namespace vorlane
