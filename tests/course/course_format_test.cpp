/*
 * Checks the readable text form of courses against the bytes it stands for, in both directions.
 * Single lines go through assemble_line and disassemble_line and whole files through
 * assemble_course and disassemble_course, with fixed tables for exact results and error messages.
 * The round-trip tests start from bytes, dump them to text and assemble that text again, so a loss
 * on either side shows as a byte difference. Random courses and files with fixed seeds then cover
 * input that no table lists.
 */
#include "course/course_format.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

#include <random>
#include <string>
#include <vector>

#include "course/course_format_parts.h"
#include "course/descriptions.h"
#include "script/command_table.h"

namespace vorlane {
namespace {

// Returns a value, so it can only use EXPECT: gtest's ASSERT macros need a void function. After a
// failure the caller still gets whatever bytes hold, and its own comparison may fail as well.
std::string assemble_ok(const std::string& text) {
    std::string bytes, field, message;
    EXPECT_TRUE(assemble_line(text, bytes, field, message))
        << text << ": " << field << ": " << message;
    return bytes;
}

// For sources that must assemble. A failure is recorded with the error's text, and the test goes
// on with the bytes as they are.
std::vector<uint8_t> course_bytes(const std::string& source) {
    Assembly a;
    FormatError e;
    EXPECT_TRUE(assemble_course(source, a, e)) << e.text();
    return a.bytes;
}

// Disassembling and assembling again must give the very same bytes.
void expect_round_trip(const std::vector<uint8_t>& bytes) {
    std::string text = disassemble_course(bytes);
    Assembly a;
    FormatError e;
    // ASSERT leaves only this helper, not the test that called it. Loops that should stop at the
    // first bad input therefore ask HasFatalFailure() after each call.
    ASSERT_TRUE(assemble_course(text, a, e)) << e.text() << "\n" << text;
    ASSERT_EQ(a.bytes, bytes) << text;
}

// The four header lines every course needs, in their fixed order. ErrorsNameTheLineAndTheField
// counts on there being exactly four.
const char kHeader[] = "version \"3.02\"\nhome \"\"\nline2 \"\"\nmode VGA\n";

// The build checks each description against the values its conditions tell apart;
// here the format's own walk goes over lines of real bytes.
TEST(CourseFormat, EveryDescriptionTilesItsLine) {
    for (const CommandFields& c : described_commands()) {
        ASSERT_GT(c.count, 0u) << c.letter;
        // Whatever the first field holds, the fields that apply follow each other without
        // gaps from offset 1 and end with one that runs to the end of the line.
        for (int first = 0; first < 256; ++first) {
            // Starts empty for each byte, because field_numbers adds the numbers that later
            // applies() calls decide by. Values left from the previous round would select the
            // wrong fields.
            course_format::Known known;
            // Offset 0 holds the command letter, so the fields start at 1.
            uint32_t pos = 1;
            bool tail = false;
            for (const Field& f : c) {
                if (!course_format::applies(f, known)) continue;
                ASSERT_FALSE(tail) << c.letter << " field after the tail";
                ASSERT_EQ(f.offset, pos) << c.letter << " " << f.names[0] << " byte " << first;
                // Every field that applies is filled with this same byte, not just the first. A
                // tail has width 0 but still gets one byte to read.
                std::string bytes(std::max<uint32_t>(f.width, 1), char(first));
                course_format::field_numbers(f, bytes, known);
                pos += f.width;
                // Width 0 marks the field that takes the rest of the line, so none that applies
                // may follow it.
                tail = f.width == 0;
            }
            EXPECT_TRUE(tail) << c.letter;
        }
    }
}

// Each row: a line in the format and the bytes it stands for.
TEST(CourseFormat, LinesAssembleToTheirBytes) {
    // Points use two characters per coordinate, sixty-fours first, each counted from '@': 100 is
    // 1*64+36, giving "Ad", and 50 gives "@r". Animation steps are stored with 512 added, so -1
    // becomes 511 = 7*64+63, or "G\x7F". The "m:" of a point list adds 16 to the first character
    // of x, which turns "@|" for 60 into "P|".
    struct Case {
        const char* text;
        const char* bytes;
    };
    // Other numbers count from the blank. Wide ones have two base-96 digits: end=900 is 9*96+36,
    // giving ")D". Two small values can share one character: go=label if=key is 5*6+1 = 31, giving
    // '?', and pattern=4 mode=opaque is 4*4+1 = 17, giving '1'. Literals are split after an escape
    // such as \x9F when a hex digit follows, since C++ would otherwise read that 'e' as part of
    // the escape.
    const Case cases[] = {
        {"B at=100,50 size=200,100 colour=red mode=opaque pattern=4 thickness=2 kind=shadow",
         "BAd@r\" 1CHAd\"\""},
        // Defaults: colour 1, transparent, no pattern, style 0, thickness 1, plain.
        {"B at=0,0 size=1023,1023", "B@@@@! \"O\x7FO\x7F! "},
        {"C at=300,300 size=100,50 start=0 end=900 pattern=solid", "CDlDl! BAd@r!  )D"},
        {"C at=0,0 size=10,10", "C@@@@! \"@J@J!  EP"},
        {"F at=5,6 colour=4 pattern=solid mode=xor", "F@E@F$ C"},
        {"W at=20,400 size=600,30 font=\"VORLANE\" text=\"Gr\xC3\xA4\xC3\x9F"
         "e \\<  \\>|x~y\" align=centre "
         "spacing=1",
         "W@TFP! \"IX@^ )VORLANE Gr\x84\xE1"
         "e \x10  \x11|x~y"},
        {"W at=1,1 size=1,1 font=\"\" advance=16 align=right", "W@A@A! \"@A@A0!        "},
        {"l at=10,20 size=64,48 file=\"\\\\BILD.PCX\"", "l@J@T! !A@@p\\BILD.PCX"},
        {"Z at=0,0 points=[10,10 m:60,20] steps=3 trail=2", "Z@@@@! \"    !#\"@J@JP|@T"},
        {"a colours=[1:63,0,0 2:0,63,0/1,2,3]", "a!   _  \"!\"# _ "},
        {"A at=1,2 size=30,30 steps=[3:2,0 5:-1,-1]", "A@A@B       @@@@@@@@@^@^#HBH@%G\x7FG\x7F"},
        {"X at=1,2 size=3,4 pause=100 from=5,6 to=7,8", "X@A@B!$     @E@F@G@H@C@D"},
        {"G go=page target=3", "G2 #"},
        {"G go=label label=\"menu\" if=key key=27", "G?   ; menu"},
        {"G go=label label=\"menu\" if=key key=27 pad6=\"x\"", "G?   ;xmenu"},
        {"G go=course file=\"K2.VRC\"", "G8                 K2.VRC"},
        {"G go=course_label label=\"start\" file=\"KURS2.VRC\"", "GD     start       KURS2.VRC"},
        {"G go=line target=5 if=set flag=a", "G) %a"},
        {"G go=stop if=clear flag=z", "G$  z"},
        {"G go=return", "G,  "},
        {"D do=page target=2 if=equal var=A value=5", "D4 \"A %"},
        {"D do=label label=\"sub\"", "D>     sub"},
        {"D do=erase target=7", "D, '"},
        {"I sub=P target=4 var=A", "IP $A"},
        {"I sub=W target=96 var=N$", "IW! N"},
        {"I sub=K", "IK"},
        {"I sub=B target=0", "IB  "},
        {"M set=\"A=A+1:B$=STR$(A)\"", "MA=A+1:B$=STR$(A)"},
        {"M", "M"},
        {"S tempo=256 melody=\"CDE\"", "S \"`  CDE"},
        {"L label=\"menu\"", "Lmenu"},
        {"P tenths=50", "P R"},
        {"p ms=500", "p%4"},
        {"H", "H"},
        {"R", "R"},
        {"d sub=S", "dS"},
        {"d sub=P var=N", "dPN"},
        {"s op=s", "ss"},
        {"w", "w"},
        {"b at=10,10 size=50,20 action={G go=page target=3}", "b@J@J! \"@r@T! G2 #"},
        {"b at=10,10 size=50,20 action=\"Mx\"", "b@J@J! \"@r@T! Mx"},
        // A string in a numeric field is its raw bytes.
        {"B at=\"  A@\" size=1,1", "B  A@! \"@A@A! "},
        {"raw \"Q\\x01\\xFF\"", "Q\x01\xFF"},
    };
    // The expected bytes are a C string and end at the first NUL, so a row cannot expect a zero
    // byte.
    for (const Case& c : cases) EXPECT_EQ(assemble_ok(c.text), c.bytes) << c.text;
}

// The dump writes out values that the source may omit, such as colour=1 or if=always. It falls
// back to raw bytes where values would not lead back to the same line.
TEST(CourseFormat, LinesDisassembleToReadableText) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The box whose point starts with two blanks shows a single field kept as bytes. Several
    // characters can decode to one number, but the assembler writes only one form: " A" reads as
    // 1, while 1 is written as "@A". Printing the number would change the line, so the field is
    // quoted instead.
    const Case cases[] = {
        {"G2 #", "G go=page if=always target=3"},
        {"IK", "I sub=K"},
        {"B  A@! \"@A@A! ",
         "B at=\"  A@\" colour=1 mode=transparent pattern=none size=1,1 "
         "style=0 thickness=1 kind=plain"},
        {"Lmenu", "L label=\"menu\""},
        {"W@A@A! \"@A@A0!        Gr\x84\xE1\x65",
         "W at=1,1 colour=1 mode=transparent size=1,1 advance=16 spacing=0 align=right "
         "font=\"\" text=\"Gr\xC3\xA4\xC3\x9F"
         "e\""},
        // Too short for its fields: the whole line is written raw.
        {"B@@", "raw \"B@@\""},
        {"Q12", "raw \"Q12\""},
    };
    for (const Case& c : cases) EXPECT_EQ(disassemble_line(c.bytes), c.text) << c.bytes;
}

// Each row: a source with one faulty line, the line, the field and the message.
TEST(CourseFormat, ErrorsNameTheLineAndTheField) {
    // An empty field means that the error concerns the line as a whole, such as an unknown command
    // or an unclosed string.
    struct Case {
        const char* line;
        const char* field;
        const char* message;
    };
    // The limits follow from the encodings. Two base-96 digits reach 95*96+95 = 9215, so
    // target=9216 is the first value too large. A point's coordinate has ten bits and ends at
    // 1023, while a step's range is shifted to -512 to 511. An error inside action={...} is
    // reported for the field action, with the inner field's name placed in front of the message.
    const Case cases[] = {
        {"Q at=1,1", "", "unknown command 'Q'"},
        {"box at=1,1", "", "unknown command 'box'"},
        {"B at=1,1 size=1100,5", "size", "value 1100 out of range 0 to 1023"},
        {"B at=1,1 size=5", "size", "expected x,y"},
        {"B at=1,1 size=5,5 colour=96", "colour", "value 96 out of range 0 to 95"},
        {"B at=1,1 size=5,5 colour=pink", "colour",
         "'pink' is not a number nor one of white "
         "black red green blue cyan yellow magenta "
         "lightgrey darkgrey darkred darkgreen "
         "darkblue darkcyan darkyellow darkmagenta"},
        {"B at=1,1 size=5,5 pattern=24", "pattern", "value 24 out of range 0 to 23"},
        {"B at=1,1 size=5,5 style=10", "style", "value 10 out of range 0 to 9"},
        {"B size=5,5", "at", "missing"},
        {"B at=1,1 size=5,5 label=\"x\"", "",
         "unknown field 'label' for B (fields: at, colour, under, mode, pattern, size, style, "
         "thickness, kind, rest)"},
        // Told before the field it seems to lack, with the name it likely meant.
        {"W at=40,100 sise=560,20", "",
         "unknown field 'sise' for W (fields: at, colour, under, mode, size, advance, spacing, "
         "align, font, text); did you mean 'size'?"},
        {"B at=1,1 size=5,5 at=2,2", "at", "given twice"},
        {"G go=page target=9216", "target", "value 9216 out of range 0 to 9215"},
        {"G go=page target=3 label=\"x\"", "label", "does not apply to this kind of line"},
        {"G go=label if=equal value=3", "var", "missing"},
        {"G go=course", "file", "missing"},
        {"G go=course_label label=\"thirteen char\" file=\"X\"", "label",
         "longer than 12 characters"},
        {"I sub=PP", "sub", "expected a single letter"},
        {"I sub=C var=1", "var", "expected a variable letter A-Z or a-z"},
        {"W at=1,1 size=1,1 font=\"TOOLONGNAME\"", "font", "longer than 8 characters"},
        {"W at=1,1 size=1,1 text=Hallo", "text", "expected a quoted string"},
        {"W at=1,1 size=1,1 text=\"\xE2\x82\xAC\"", "", "character U+20AC is not in code page 437"},
        {"Z at=0,0 points=[1,1 2]", "points", "'2' is not of the form x,y or m:x,y"},
        {"A at=0,0 size=1,1 steps=[1:600,0]", "steps", "value 600 out of range -512 to 511"},
        {"b at=0,0 size=1,1 action={Q}", "action", "unknown command 'Q'"},
        {"b at=0,0 size=1,1 action={B at=1,1 size=2000,1}", "action",
         "field size: value 2000 out of range 0 to 1023"},
        {"B at=\"12345\" size=1,1", "at", "raw bytes longer than the field's 4"},
        {"B at=\"12\" size=1,1", "at", "raw bytes shorter than the field's 4 can only end a line"},
        {"L label=\"a\\x0Ab\"", "label", "a line feed cannot stand inside a line"},
        {"page fill=3 keep", "keep", "only one kind of page start can be given"},
        {"page rgb=1,2", "rgb", "expected r,g,b"},
        {"page rgb=1,2,64", "rgb", "value 64 out of range 0 to 63"},
        {"mode VGA", "", "mode belongs in line 4 of the course, after line2"},
        {"version \"3.02\"", "", "version belongs in line 1 of the course, after nothing"},
        {"M set=\"A=1", "", "string without its closing quote"},
    };
    for (const Case& c : cases) {
        std::string source = std::string(kHeader) + "page\n    H\n" + c.line + "\nend\n";
        Assembly a;
        FormatError e;
        EXPECT_FALSE(assemble_course(source, a, e)) << c.line;
        EXPECT_EQ(e.line, 7) << c.line;
        EXPECT_EQ(e.field, c.field) << c.line;
        EXPECT_EQ(e.message, c.message) << c.line;
        // A failed assembly must hand out no bytes, not even those of the good lines before the
        // error.
        EXPECT_TRUE(a.bytes.empty());
    }
    Assembly a;
    FormatError e;
    EXPECT_FALSE(assemble_course("page\n", a, e));
    EXPECT_EQ(e.text(),
              "line 1: a course begins with its four header lines: version, home, "
              "line2 and mode");
}

// The number in a page header is one more than the lines that follow it, so an empty page has 1. A
// count given in the source replaces the computed number.
TEST(CourseFormat, PagesCountTheirLines) {
    std::string source = std::string(kHeader) +
                         "page keep\n  H\n  R\npage fill=3\npage rgb=0,0,32 count=7\n  "
                         "raw \"Lx\"\npage player mark=\" \"\npage standard\n  w\nend\n";
    std::vector<uint8_t> bytes = course_bytes(source);
    std::string text(bytes.begin(), bytes.end());
    // The first page has H and R, hence "  3@", and 'e' stands for keep. With fill=3 the page gets
    // 'i' and '#', three above the blank. For rgb=0,0,32 the three characters are two blanks and
    // '@', since 64-32 = 32. The mark of the player page takes the place of the '@', and "end"
    // becomes the closing "  1@".
    EXPECT_EQ(text, "@MS3.02\n\n\n VGA\n  3@e\nH\nR\n  1@i#\n  7@  @\nLx\n  1 h\n  2@g\nw\n  1@\n");
    expect_round_trip(bytes);
    // Headers whose number does not match the lines after them keep their number.
    std::string dumped = disassemble_course(bytes);
    EXPECT_NE(dumped.find("page rgb=0,0,32 count=7"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("page player mark=\" \""), std::string::npos) << dumped;
}

TEST(CourseFormat, FileFormsSurviveTheRoundTrip) {
    // The line ends are part of what must survive: a file may be empty, lack its last line feed or
    // mix both kinds of line end, and the assembly may neither add nor drop any.
    const char* files[] = {
        "",
        "\n",
        "@",
        "@MS3.02\r\n\r\n\r\n VGA\r\n  2@h\r\nH\r\n  1@\r\n",
        "@MS3.02\r\n\n",  // mixed line ends: the carriage return stays in the line
        "@MS3.01\nx\n\n EGA\n  2@h\nB@@\n  1",  // short line, unterminated end marker
        "garbage\x1A\x00\xFFmore\n",
        "@MS3.02\n\n\n VGA\n  1@\nH\n  2@h\nH\n",  // lines after the end marker
        "@XY3.02\n\n\nVGA\n",
        "@MS3.02\n\n\n  TXT\n",
    };
    for (const char* f : files) {
        std::string s(f);
        if (s.find("garbage") == 0) s.insert(8, 1, '\0');
        expect_round_trip(std::vector<uint8_t>(s.begin(), s.end()));
    }
}

// Mode names that read as a name, a group or a string stay raw bytes in the text.
TEST(CourseFormat, ModeLinesThatLookLikeOtherTokensSurvive) {
    for (const char* mode : {" HG=", " [GC", " {X}", " A\"", " =", " #", "  ]", " a=b"}) {
        // The mode is the fourth line of the file, behind the version line and two empty lines,
        // and its leading blanks belong to the bytes that must return.
        const std::string s = std::string("@MS3.02\n\n\n") + mode + "\n";
        expect_round_trip(std::vector<uint8_t>(s.begin(), s.end()));
    }
}

TEST(CourseFormat, StringsMapCodePage437BothWays) {
    // Every byte goes through a text field and comes back.
    std::string all;
    // The line feed is left out because the format refuses one inside a line; zero is left out
    // too, which makes 254 bytes.
    for (int b = 1; b < 256; ++b)
        if (b != '\n') all.push_back(char(b));
    // The label of L runs from offset 1 to the end of the line, so a single field carries all of
    // them.
    std::string line = "L" + all;
    std::string text = disassemble_line(line);
    EXPECT_EQ(assemble_ok(text), line);
    EXPECT_EQ(course_format::quote("\x84\x94\x81\xE1\x8E"),
              "\"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\"");
    // With false, a byte outside ASCII is written as an escape instead of its character. In the
    // call above, the same 0x84 becomes the two UTF-8 bytes of the letter.
    EXPECT_EQ(course_format::quote("\x84", false), "\"\\x84\"");
    EXPECT_EQ(cp437_byte(0x2500), 0xC4);  // box drawing
    // A character without a place in the code page gives -1, which cannot be mistaken for a byte.
    EXPECT_EQ(cp437_byte(0x20AC), -1);
}

TEST(CourseFormat, StampsAndScrambling) {
    DosStamp s;
    ASSERT_TRUE(parse_stamp("2024-05-06T10:20:30", s));
    // The DOS date packs the years since 1980, the month and the day into 16 bits: 44*512 + 5*32 +
    // 6 = 22694.
    EXPECT_EQ(s.date, (2024 - 1980) * 512 + 5 * 32 + 6);
    // Seconds are stored in steps of two, so 30 becomes 15 and the whole time is 20480 + 640 + 15
    // = 21135.
    EXPECT_EQ(s.time, 10 * 2048 + 20 * 32 + 15);
    EXPECT_EQ(stamp_text(s), "2024-05-06T10:20:30");
    // An odd second and a year before 1980 have no place in a DOS stamp. The other rows have a
    // month out of range, a blank instead of the T, and a character too many.
    const char* bad[] = {"2024-05-06T10:20:31", "1979-12-31T00:00:00", "2024-13-01T00:00:00",
                         "2024-05-06 10:20:30", "2024-05-06T10:20:30x"};
    for (const char* b : bad) EXPECT_FALSE(parse_stamp(b, s)) << b;

    // Parsed again so that s is known here, whatever the failed calls left in it.
    ASSERT_TRUE(parse_stamp("2024-05-06T10:20:30", s));
    std::vector<uint8_t> bytes = {'@', 'M', 'S', '3', '.'};
    scramble_bytes(bytes, s);
    uint8_t key[4];
    // The key is the date and then the time, low byte first. Here key[0] is 22694 & 0xFF = 0xA6
    // and key[3] is 21135 >> 8 = 0x52. It repeats every four bytes, so byte 4 uses key[0] again.
    stamp_key(s, key);
    EXPECT_EQ(key[0], s.date & 0xFF);
    EXPECT_EQ(key[3], s.time >> 8);
    EXPECT_EQ(bytes[0], '@' ^ key[0]);
    EXPECT_EQ(bytes[4], '.' ^ key[0]);
    EXPECT_EQ(bytes[3], '3' ^ key[3]);
    // XOR with the same key undoes itself, so one function serves both directions.
    scramble_bytes(bytes, s);
    EXPECT_EQ(bytes[0], '@');

    // The dump of a scrambled file names its stamp, and the assembly takes it back.
    std::vector<uint8_t> plain = course_bytes(std::string(kHeader) + "end\n");
    // The dump is given plain bytes; the options only make it note the stamp. Assembly likewise
    // returns plain bytes, with the flag and the stamp beside them, and leaves the scrambling to
    // its caller.
    DumpOptions options;
    options.scrambled = true;
    options.stamp = s;
    std::string text = disassemble_course(plain, options);
    EXPECT_NE(text.find("scrambled 2024-05-06T10:20:30"), std::string::npos);
    Assembly a;
    FormatError e;
    ASSERT_TRUE(assemble_course(text, a, e));
    EXPECT_TRUE(a.scrambled && a.has_stamp);
    EXPECT_EQ(a.stamp.date, s.date);
    EXPECT_EQ(a.stamp.time, s.time);
    EXPECT_EQ(a.bytes, plain);
}

// Courses of well-formed structure whose lines carry random bytes in every field.
TEST(CourseFormat, RandomFieldsSurviveTheRoundTrip) {
    // The fixed seed repeats the same engine numbers on each run. The distribution used by byte()
    // is not fixed by the C++ standard, so another library may build other courses from them.
    std::mt19937 rng(20240506);
    std::string letters;
    for (const Command* c = commands_begin(); c != commands_end(); ++c) letters += c->letter;
    letters += "QxY";  // letters without a command
    auto byte = [&](int lo, int hi) {
        return char(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    for (int course = 0; course < 300; ++course) {
        std::string text = "@MS3.02\n\n\n VGA\n";
        int pages = 1 + course % 4;
        for (int p = 0; p < pages; ++p) {
            int lines = int(rng() % 6);
            char number[8];
            // Headers carry the right count, as two lines give "  3@", so the pages are well
            // formed and only the fields are random.
            std::snprintf(number, sizeof number, "%3d@", lines + 1);
            text += number;
            if (rng() % 2) text += std::string(1, "eihg"[rng() % 4]) + byte(32, 127);
            text += "\n";
            for (int l = 0; l < lines; ++l) {
                text.push_back(letters[rng() % letters.size()]);
                // Lengths from 0 to 39 let lines end inside a field, which also exercises the raw
                // fallback.
                int length = int(rng() % 40);
                // Mostly printable bytes, sometimes any byte but the line feed.
                bool wild = rng() % 4 == 0;
                for (int k = 0; k < length; ++k) {
                    char b = wild ? byte(0, 255) : byte(32, 127);
                    // A line feed here would split the line and make the count in the page header
                    // wrong.
                    text.push_back(b == '\n' ? ' ' : b);
                }
                text += "\n";
            }
        }
        text += "  1@\n";
        expect_round_trip(std::vector<uint8_t>(text.begin(), text.end()));
        if (HasFatalFailure()) return;
    }
}

// Whole files of random bytes, whatever they hold.
TEST(CourseFormat, RandomFilesSurviveTheRoundTrip) {
    std::mt19937 rng(7);
    for (int n = 0; n < 300; ++n) {
        std::vector<uint8_t> bytes(rng() % 300);
        // About one byte in four is a line feed, so even these short files break into many lines.
        // The size can be 0, which tests the empty file too.
        for (uint8_t& b : bytes) b = uint8_t(rng() % 4 == 0 ? '\n' : rng());
        expect_round_trip(bytes);
        if (HasFatalFailure()) return;
    }
}

// Lines that come out of the dump readable are not merely raw.
TEST(CourseFormat, RandomCanonicalLinesStayReadable) {
    std::mt19937 rng(3);
    // Both patterns take ten numbers in the same order of ranges; the last, 0 to 5, is kind for B
    // and start for C.
    const char* lines[] = {
        "B at=%d,%d size=%d,%d colour=%d mode=%d pattern=%d style=%d thickness=%d kind=%d",
        "C at=%d,%d size=%d,%d colour=%d mode=%d pattern=%d style=%d thickness=%d start=%d",
    };
    for (int n = 0; n < 200; ++n) {
        char text[200];
        // C++ leaves the order in which arguments are evaluated open, so the numbers may land
        // differently with another compiler. Each one keeps its own range all the same.
        std::snprintf(text, sizeof text, lines[n % 2], int(rng() % 1024), int(rng() % 1024),
                      int(rng() % 1024), int(rng() % 1024), int(rng() % 16), int(rng() % 4),
                      int(rng() % 24), int(rng() % 10), int(rng() % 16), int(rng() % 6));
        std::string bytes = assemble_ok(text);
        std::string dumped = disassemble_line(bytes);
        EXPECT_EQ(dumped.find("raw"), std::string::npos) << dumped;
        // A quotation mark would mean that a field was kept as bytes, although its value came from
        // a number in range.
        EXPECT_EQ(dumped.find('"'), std::string::npos) << dumped;
        // Bytes are compared, not texts, because the dump may print a name where the source had a
        // number, such as transparent for mode=2.
        EXPECT_EQ(assemble_ok(dumped), bytes);
    }
}

}  // namespace
}  // namespace vorlane
