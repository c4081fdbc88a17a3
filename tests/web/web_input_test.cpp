// The page's events as the emulated PC gets them: key words from the page's keys (a
// German layout's umlauts and ß as text, Ctrl+S and F-keys as keys), characters code
// page 437 lacks dropped, and the pointer mapped from the picture on the page back to
// mode pixels for whatever size and scale the page has.
#include "web/web_input.h"

#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace vorlane {
namespace {

struct KeyCase {
    const char* name;
    WebEvent event;
    int want;  // -1: no key
};

TEST(WebInput, KeysBecomeBiosKeyWords) {
    const KeyCase cases[] = {
        {"ä on the key right of L", {WebEventType::Text, 0xE4, 52}, 0x2884},
        {"ß on the key right of 0", {WebEventType::Text, 0xDF, 45}, 0x0CE1},
        {"Ö with Shift", {WebEventType::Text, 0xD6, 51}, 0x2799},
        {"ö from an input method, no key", {WebEventType::Text, 0xF6, 0}, 0x0094},
        {"€ is not in code page 437", {WebEventType::Text, 0x20AC, 8}, -1},
        {"Ctrl+S", {WebEventType::Key, 22, 's', kWebCtrl}, 0x1F13},
        {"Ctrl+Z where the layout has Z on the Y key",
         {WebEventType::Key, 28, 'z', kWebCtrl},
         0x151A},
        {"F1", {WebEventType::Key, 58, 0, 0}, 0x3B00},
        {"Shift+F10", {WebEventType::Key, 67, 0, kWebShift}, 0x5D00},
        {"Alt+X", {WebEventType::Key, 27, 'x', kWebAlt}, 0x2D00},
        {"Enter", {WebEventType::Key, 40, 0, 0}, 0x1C0D},
        {"Backspace", {WebEventType::Key, 42, 0, 0}, 0x0E08},
        {"keypad 8 without Num Lock", {WebEventType::Key, 96, 0, 0}, 0x4800},
        {"keypad 8 with Num Lock types its digit", {WebEventType::Key, 96, 0, kWebNumLock}, -1},
        {"a key the PC lacks", {WebEventType::Key, 0, 0, 0}, -1},
    };
    for (const KeyCase& c : cases) {
        auto t = make_test_machine();
        WebInput input;
        bool seen = input.apply(t->machine, c.event);
        uint16_t word = 0;
        bool waiting = t->machine.bios.keys_waiting() > 0;
        if (waiting) word = t->machine.bios.read_key();
        EXPECT_EQ(seen, c.want >= 0) << c.name;
        EXPECT_EQ(waiting ? int(word) : -1, c.want) << c.name;
    }
}

TEST(WebInput, PointerFollowsThePictureOnThePage) {
    auto t = make_test_machine();
    Machine& m = t->machine;
    ASSERT_TRUE(m.video.set_mode(ScreenMode::Vga));
    MouseRegs reset{}, rows{8, 0, 0, 479};
    m.mouse.interrupt(reset);
    m.mouse.interrupt(rows);  // the course's range: the mode's 480 rows
    WebInput input;
    // 1000x600 of the page: the 4:3 picture is 800x600, centred with 100 on each side.
    input.apply(m, {WebEventType::Area, 1000, 600});
    EXPECT_EQ(input.picture(640, 480), (Rect{100, 0, 800, 600}));
    input.apply(m, {WebEventType::Move, 100 + 400, 300});
    EXPECT_EQ(m.mouse.x(), 320);
    EXPECT_EQ(m.mouse.y(), 240);
    input.apply(m, {WebEventType::Move, 20, 599});  // beside the picture: its edge
    EXPECT_EQ(m.mouse.x(), 0);
    EXPECT_EQ(m.mouse.y(), 479);
    // Whole-number scale: factor 1 in 1000x600, the picture 640x480 in the middle.
    input.apply(m, {WebEventType::Scale, 1, 1});
    EXPECT_EQ(input.picture(640, 480), (Rect{180, 60, 640, 480}));
    input.apply(m, {WebEventType::Move, 180 + 10, 60 + 20});
    EXPECT_EQ(m.mouse.x(), 10);
    EXPECT_EQ(m.mouse.y(), 20);
    // Buttons: a press and a release, each seen.
    EXPECT_TRUE(input.apply(m, {WebEventType::Button, 0, 1}));
    EXPECT_EQ(m.mouse.buttons(), 1);
    EXPECT_TRUE(input.apply(m, {WebEventType::Button, 0, 0}));
    EXPECT_EQ(m.mouse.buttons(), 0);
    EXPECT_FALSE(input.apply(m, {WebEventType::Button, 7, 1}));
}

}  // namespace
}  // namespace vorlane
