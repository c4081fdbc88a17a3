// The text of each page shown: what 'W' lines and input fields put on the screen, in
// drawing order, as UTF-8, and what erase mode, XOR, boxes and page clears take away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "frontend/page_text.h"
#include "frontend/run_report.h"
#include "gfx/font_file_builder.h"
#include "script/interpreter.h"
#include "script/loader.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Plays small courses on a test machine and checks which texts PageText says each page shows.
// course() puts a header and an end around the page lines; play() assembles them, stores the
// result and a test font on the machine's drives, queues the keys and runs the course with
// PageText as the player's observer. The tests then read the gathered pages: shown() gives the
// lines left on a page, erased() the items that were taken away. The last test also checks
// plain_text() and the JSON that RunReport makes from the same pages.
std::string course(const std::string& pages) {
    return "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n\n" + pages + "\nend\n";
}

// Letters, digits, blanks and the German letters, each 3 pixels wide and solid below
// an empty top row, so that a text's corner shows the colour beneath it.
FontFileBuilder test_font() {
    FontFileBuilder font;
    std::vector<std::string> rows(size_t(font.cell_height), "###");
    rows[0] = "...";
    for (int c = ' '; c < 0x7F; ++c) font.glyph(c, 3, rows);
    // Glyphs go by code page 437 bytes, not by Unicode: 0x84 is ä and 0xE1 is ß.
    for (int c : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0x9E, 0xE1}) font.glyph(c, 3, rows);
    return font;
}

// Keeps the player together with the PageText that observes it. It lives on the heap because the
// player holds the address of text during the run, and callbacks scheduled by before may refer to
// it too.
struct Played {
    std::unique_ptr<TestPlayer> t = make_test_player();
    PageText text;
};

// Plays the course (page lines as the readable format has them) with the keys given
// (BIOS words, one every 100 ms from 100 ms on) and gathers its page text.
std::unique_ptr<Played> play(const std::string& pages, const std::vector<uint16_t>& keys = {},
                             const std::function<void(Played&)>& before = {}) {
    auto r = std::make_unique<Played>();
    // Comes ahead of the run so that it can still schedule events on the machine.
    if (before) before(*r);
    Assembly a;
    FormatError error;
    EXPECT_TRUE(assemble_course(course(pages), a, error)) << error.text();
    r->t->write_file("C:\\T.VRC", std::string(a.bytes.begin(), a.bytes.end()));
    r->t->write_file("Z:\\VRFONTS\\TEST.VRF", test_font().build());
    // The same font under a second name, the one drawn when a course asks for a font that is not
    // there, as with NOFONT below.
    r->t->write_file("Z:\\VRFONTS\\VORLANE.VRF", test_font().build());
    for (size_t i = 0; i < keys.size(); ++i) r->t->host.key_at(100 * (i + 1), keys[i]);
    Player& p = r->t->player;
    // Has to be set before the course runs, since the texts are gathered while they are drawn.
    p.observer = &r->text;
    std::string path = "C:\\T.VRC";
    EXPECT_GT(load_course(p, path), 0);
    reset_interpreter(p);
    run_course(p);
    // The run is over; whatever a test does with this player afterwards must not add to the pages.
    p.observer = nullptr;
    return r;
}

std::vector<std::string> shown(Played& r, size_t page = 0) {
    const std::vector<PageTextPage>& pages = r.text.pages();
    // A missing page gives a line that no test expects, so the comparison fails with a message
    // instead of reading past the end.
    if (page >= pages.size()) return {"(no page " + std::to_string(page + 1) + ")"};
    return PageText::shown_lines(pages[page]);
}

std::vector<std::string> erased(Played& r, size_t page = 0) {
    std::vector<std::string> out;
    // Erased items stay in the page's list with their flag set, so they come out in drawing order.
    // Fields get the same brackets as in the shown lines.
    for (const PageTextItem& t : r.text.pages().at(page).items)
        if (t.erased) out.push_back(t.field ? "[" + t.text + "]" : t.text);
    return out;
}

constexpr uint16_t kEnter = 0x1C0D;

TEST(PageText, ErasingAndCovering) {
    struct Case {
        const char* what;
        const char* page;
        std::vector<std::string> shown;
        std::vector<std::string> erased;
    };
    // Four glyphs of 3 pixels with 1 between them are 15 wide, so Eins at 10 covers x 10 to 24.
    // The box 300 wide hides all of it, the one 15 wide reaches x 14 and leaves it. Drawing a line
    // again adds no second item, but with XOR the second drawing undoes the first.
    const Case cases[] = {
        {"erase mode takes a transparent text away",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    W at=10,40 size=200,20 font="TEST" text="Zwei"
    D do=erase target=1
)",
         {"Zwei"},
         {"Eins"}},
        {"erase mode fills an opaque text's box",
         R"(    W at=10,10 size=200,20 mode=opaque font="TEST" text="Eins"
    D do=erase target=1
)",
         {},
         {"Eins"}},
        {"XOR text drawn again at its place removes itself",
         R"(    W at=10,10 size=200,20 mode=xor font="TEST" text="Eins"
    D do=line target=1
    W at=10,40 size=200,20 mode=xor font="TEST" text="Zwei"
)",
         {"Zwei"},
         {"Eins"}},
        {"XOR text erased removes itself too",
         R"(    W at=10,10 size=200,20 mode=xor font="TEST" text="Eins"
    D do=erase target=1
)",
         {},
         {"Eins"}},
        {"the same text in the colour beneath it erases it",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    W at=10,10 size=200,20 colour=white font="TEST" text="Eins"
)",
         {},
         {"Eins"}},
        {"erasing another text at the place leaves this one",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    W at=10,10 size=200,20 colour=white font="TEST" text="Zwei"
)",
         {"Eins"},
         {}},
        {"a line drawn twice is one text",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    D do=line target=1
)",
         {"Eins"},
         {}},
        {"a solid box over the whole text covers it",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    W at=10,40 size=200,20 font="TEST" text="Zwei"
    B at=0,0 colour=red pattern=solid size=300,30
)",
         {"Zwei"},
         {"Eins"}},
        {"a box over part of the text leaves it",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    B at=0,0 colour=red pattern=solid size=15,30
)",
         {"Eins"},
         {}},
        {"an outline over the text leaves it",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    B at=0,0 colour=red size=300,30
)",
         {"Eins"},
         {}},
        {"restoring the stored screen brings its text back and takes the newer away",
         R"(    W at=10,10 size=200,20 font="TEST" text="Eins"
    W at=10,40 size=200,20 font="TEST" text="Zwei"
    s op=s
    D do=erase target=1
    W at=10,70 size=200,20 font="TEST" text="Drei"
    s op=g
)",
         {"Zwei", "Eins"},
         {"Eins", "Drei"}},
        {"lines of a text, umlauts and sharp s, in drawing order",
         R"(    W at=10,40 size=200,20 font="TEST" text="Größe|Äpfel~über"
    W at=10,10 size=200,20 font="TEST" text="Oben"
)",
         {"Größe", "Äpfel", "über", "Oben"},
         {}},
        {"blank texts show nothing",
         R"(    W at=10,10 size=200,20 font="TEST" text="   "
)",
         {},
         {}},
        {"a field shows in brackets with the text around it",
         R"(    W at=10,10 size=200,20 font="TEST" text="Name: \<Eva  \> ok"
)",
         {"Name: [Eva  ] ok"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = play(std::string("page player\n") + c.page);
        EXPECT_EQ(shown(*r), c.shown);
        // A text can be in both lists. After the stored screen is restored, the first Eins is
        // still marked erased, and the one brought back is a new item behind Zwei.
        EXPECT_EQ(erased(*r), c.erased);
    }
}

TEST(PageText, InputFields) {
    struct Case {
        const char* what;
        const char* page;
        std::vector<uint16_t> keys;
        std::vector<std::string> shown;
    };
    // Plain characters serve as key words with scan code 0. The keys 1, 2, backspace, 3 leave 13,
    // filled up with blanks to the field's four characters. A cleared field still shows as blanks
    // in brackets, though a blank text outside a field shows nothing.
    const Case cases[] = {
        {"typed text replaces the field",
         R"(    W at=10,10 size=200,20 font="TEST" text="Name: \<     \> danke"
    I sub=T target=1 var=N
)",
         {'E', 'v', 'a', kEnter},
         {"Name: [Eva  ] danke"}},
        {"a typed number with a backspace",
         R"(    W at=10,10 size=200,20 font="TEST" text="Zahl: \<    \>"
    I sub=P target=1 var=A
)",
         {'1', '2', 0x0E08, '3', kEnter},
         {"Zahl: [13  ]"}},
        {"a shown text is redrawn in its field",
         R"(    W at=10,10 size=200,20 font="TEST" text="Wert: \<     \>"
    M set="N$=\"Otto\""
    I sub=W target=1 var=N
)",
         {},
         {"Wert: [Otto ]"}},
        {"clearing the fields blanks them",
         R"(    W at=10,10 size=200,20 font="TEST" text="Wert: \<Alt  \>"
    I sub=E
)",
         {},
         {"Wert: [     ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = play(std::string("page player\n") + c.page, c.keys);
        EXPECT_EQ(shown(*r), c.shown);
    }
}

TEST(PageText, TypingIsToldBeforeTheFirstKey) {
    // Seen while the course waits for the first key: the field is there, empty.
    std::vector<PageTextItem> waiting;
    auto r = play(R"(page player
    W at=10,10 size=200,20 font="TEST" text="Name: \<    \>"
    I sub=T target=1 var=N
)",
                  {kEnter}, [&](Played& r) {
                      // Enter comes at 100 ms, so 90 ms falls into the wait. The items are copied
                      // because the page goes on changing afterwards. The r used here is the
                      // parameter, the Played on the heap; the outer r has no value until play
                      // returns.
                      r.t->host.at(90, [&](Machine&) { waiting = r.text.pages().back().items; });
                  });
    // Fails as well if the callback never ran, and keeps back() off an empty list.
    ASSERT_FALSE(waiting.empty());
    const PageTextItem& field = waiting.back();
    EXPECT_TRUE(field.field && field.typing);
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(shown(*r), std::vector<std::string>{"Name: [    ]"});
}

TEST(PageText, PagesClearedOrKept) {
    auto r = play(R"(page player
    W at=10,10 size=200,20 font="TEST" text="Eins"
    G go=page target=2

page keep
    W at=10,40 size=200,20 font="TEST" text="Zwei"
    G go=page target=3

page player
    W at=10,70 size=200,20 font="TEST" text="Drei"
)");
    ASSERT_EQ(r->text.pages().size(), 3u);
    EXPECT_EQ(shown(*r, 0), std::vector<std::string>{"Eins"});
    // Targets of G count pages from 1, the indexes here from 0. A keep page leaves the screen as
    // it was, so Eins is listed again among the second page's items, marked as kept.
    EXPECT_EQ(shown(*r, 1), (std::vector<std::string>{"Eins", "Zwei"}));
    EXPECT_TRUE(r->text.pages()[1].items[0].kept);
    EXPECT_EQ(shown(*r, 2), std::vector<std::string>{"Drei"});
    EXPECT_TRUE(erased(*r, 2).empty());  // the clear takes nothing shown on this page
}

TEST(PageText, BoxFontColourAndLine) {
    auto r = play(R"(page player
    W at=10,10 size=200,20 colour=red font="TEST" text="ab|c"
    W at=100,100 size=100,20 font="NOFONT" text="x"
)");
    const std::vector<PageTextItem>& items = r->text.pages().at(0).items;
    ASSERT_EQ(items.size(), 3u);
    // Three 3-pixel glyphs, the font's spacing of 1 between them; cell 8, advance 10.
    const PageTextItem& ab = items[0];
    EXPECT_EQ(ab.text, "ab");
    // The corners are inclusive: two glyphs and their gap are 3 + 1 + 3 = 7 pixels, x 10 to 16,
    // and 8 rows give y 10 to 17.
    EXPECT_EQ(std::vector<int>({ab.x0, ab.y0, ab.x1, ab.y1}), std::vector<int>({10, 10, 16, 17}));
    EXPECT_EQ(ab.font, "TEST");
    EXPECT_EQ(ab.colour, 2);
    EXPECT_EQ(ab.place.page, 1);
    EXPECT_EQ(ab.place.line, 1);
    // The header from course() takes five lines with its blank one, "page player" is the sixth and
    // this W the seventh; the two lines the dump begins with make it 9.
    EXPECT_EQ(ab.place.source, 9);  // the dump begins with a comment and a blank line
    EXPECT_EQ(std::vector<int>({items[1].x0, items[1].y0}), std::vector<int>({10, 20}));
    EXPECT_EQ(items[2].font, "VORLANE");  // the font drawn instead
}

TEST(PageText, PlainTextAndReport) {
    auto r = play(R"(page player
    W at=10,10 size=200,20 font="TEST" text="Größe \"1\""

page player
    W at=10,10 size=200,20 font="TEST" text="Zwei"
    W at=10,10 size=200,20 colour=white font="TEST" text="Zwei"
)");
    // The second page keeps its heading although its text was erased by the white one.
    EXPECT_EQ(r->text.plain_text(),
              "[0001-p001] C:\\T.VRC\nGröße \"1\"\n\n[0002-p002] C:\\T.VRC\n\n");
    RunReport report(&r->text);
    Player& p = r->t->player;
    // The report did not observe the run, so its two pages are begun by hand, one for each page
    // that PageText gathered.
    report.page_begins(p, 0);
    report.page_begins(p, 0);
    const std::string json = report.json(0, 0, false);
    // The text has nine characters, 9 * 3 + 8 = 35 pixels with the gaps, hence x 10 to 44.
    EXPECT_NE(json.find(R"("text": [{"text": "Größe \"1\"", "field": false, "box": [10, 10, 44, 17], )"
                        R"("font": "TEST", "colour": 1, "page": 1, "line": 1, "source_line": 9, )"
                        R"("kept": false, "erased": false}]})"),
              std::string::npos)
        << json;
    // The closing bracket shows that the erased Zwei is the last item of its page: the white text
    // that erased it is not listed after it.
    EXPECT_NE(json.find(R"("erased": true}]})"), std::string::npos) << json;
}

}  // namespace
}  // namespace vorlane
