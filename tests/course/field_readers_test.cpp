// Every reader of a command line's fields takes the same numbers from the same bytes:
// the player's handlers (read() by the field's type), the numbers the readable format,
// the course warnings and vorlane-check walk by (field_numbers), and the text the dump
// prints, which also assembles back to the very same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "course/course_format.h"
#include "course/course_format_parts.h"
#include "course/descriptions.h"
#include "course/field_access.h"

namespace vorlane {
namespace {

using course_format::Item;
using course_format::Known;

// A field of a description as the typed field a handler reads.
template <Enc E>
FieldOf<E> typed(const Field& f) {
    FieldOf<E> t;
    static_cast<Field&>(t) = f;
    return t;
}

// What the player's read() gives for a numeric field, as its one or two numbers
// (a point's x and y).
std::vector<int> player_numbers(const CourseText& t, Pos line, const Field& f) {
    switch (f.enc) {
        case Enc::kPoint: {
            const Point p = read(t, line, typed<Enc::kPoint>(f));
            return {p.x, p.y};
        }
        case Enc::kN10:
            return {read(t, line, typed<Enc::kN10>(f))};
        case Enc::kB96:
            return {read(t, line, typed<Enc::kB96>(f))};
        case Enc::kSmall:
            return {read(t, line, typed<Enc::kSmall>(f))};
        case Enc::kColour:
            return {read(t, line, typed<Enc::kColour>(f))};
        case Enc::kMode:
            return {int(read(t, line, typed<Enc::kMode>(f)))};
        case Enc::kModePat: {
            const ModePattern v = read(t, line, typed<Enc::kModePat>(f));
            return {int(v.mode), v.pattern};
        }
        case Enc::kLine: {
            const LineLook v = read(t, line, typed<Enc::kLine>(f));
            return {v.style, v.thickness};
        }
        case Enc::kBoxKind:
            return {read(t, line, typed<Enc::kBoxKind>(f))};
        case Enc::kGoFlow: {
            const GoFlow v = read(t, line, typed<Enc::kGoFlow>(f));
            return {int(v.kind), int(v.condition)};
        }
        case Enc::kDoFlow: {
            const DoFlow v = read(t, line, typed<Enc::kDoFlow>(f));
            return {int(v.kind), int(v.condition)};
        }
        case Enc::kSpAlign: {
            const SpacingAlign v = read(t, line, typed<Enc::kSpAlign>(f));
            return {v.spacing, v.align};
        }
        default:
            return {};
    }
}

// The number a printed value stands for: a keyword of the encoding, or digits.
bool printed_number(const Field& f, int part, const std::string& text, int& out) {
    for (const Word& w : encoding(f.enc).words[part])
        if (text == w.text) return out = w.value, true;
    size_t used = 0;
    try {
        out = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

class FieldReaders : public ::testing::Test {
protected:
    FieldReaders() : buffer_(CourseText::kCapacity, 0) { text_.attach(buffer_.data()); }

    // Puts `line` into the course text (NUL-terminated) and compares every reader on
    // every field of its command that applies and lies within the line.
    void compare(const std::string& line) {
        std::fill(buffer_.begin(), buffer_.begin() + line.size() + 2, 0);
        std::copy(line.begin(), line.end(), buffer_.begin());
        const CommandFields* layout = find_fields(uint8_t(line[0]));
        ASSERT_NE(layout, nullptr);

        const std::string dumped = disassemble_line(line);
        std::string bytes, field, message;
        ASSERT_TRUE(assemble_line(dumped, bytes, field, message)) << dumped << ": " << message;
        EXPECT_EQ(bytes, line) << "dumped as " << dumped;
        std::vector<Item> items;
        std::string error;
        ASSERT_TRUE(course_format::tokenize(dumped, items, error)) << dumped;
        auto printed = [&](const char* name) -> const course_format::Value* {
            for (const Item& item : items)
                if (item.name == name) return &item.value;
            return nullptr;
        };

        Known known;
        for (const Field& f : *layout) {
            if (!course_format::applies(f, known)) continue;
            const size_t end = f.offset + std::max<size_t>(f.width, 1);
            if (f.width == 0 || end > line.size()) break;
            const std::string_view field_bytes = std::string_view(line).substr(f.offset, f.width);
            const size_t before = known.numbers.size();
            course_format::field_numbers(f, field_bytes, known);
            if (!enc_numeric(f.enc)) continue;

            const std::vector<int> player = player_numbers(text_, 0, f);
            ASSERT_FALSE(player.empty()) << f.names[0];
            // The numbers the format, the warnings and the checker walk by.
            for (size_t k = before; k < known.numbers.size(); ++k)
                EXPECT_EQ(known.numbers[k].second, player[k - before])
                    << describe_case(line, f, dumped);
            // The text the dump prints, when it prints values (not the raw bytes).
            if (f.enc == Enc::kPoint) {
                const course_format::Value* v = printed(f.names[0]);
                if (v && v->kind == course_format::Value::kBare) {
                    EXPECT_EQ(v->text, std::to_string(player[0]) + "," + std::to_string(player[1]))
                        << describe_case(line, f, dumped);
                }
                continue;
            }
            for (int k = 0; k < f.parts(); ++k) {
                const course_format::Value* v = printed(f.names[k]);
                if (!v || v->kind != course_format::Value::kBare) continue;
                int n = 0;
                ASSERT_TRUE(printed_number(f, k, v->text, n)) << describe_case(line, f, dumped);
                EXPECT_EQ(n, player[size_t(k)]) << describe_case(line, f, dumped);
            }
        }
    }

    static std::string describe_case(const std::string& line, const Field& f,
                                     const std::string& dumped) {
        return "field " + std::string(f.names[0]) + " of '" + line.substr(0, 1) + "', dumped as " +
               dumped;
    }

    std::vector<uint8_t> buffer_;
    CourseText text_;
};

// Each character of each one-character field, in a line that is blank elsewhere.
TEST_F(FieldReaders, EveryCharacterOfEveryOneCharacterField) {
    for (const CommandFields& c : described_commands())
        for (const Field& f : c) {
            if (!enc_one_char_numbers(f.enc)) continue;
            for (int ch = 1; ch < 256; ++ch) {
                if (ch == 0x0A || ch == 0x0D) continue;  // line ends are no bytes of a line
                std::string line(f.offset + 12, ' ');
                line[0] = c.letter;
                line[f.offset] = char(ch);
                compare(line);
                if (HasFailure()) return;
            }
        }
}

// Lines of random bytes, mostly printable, of every command.
TEST_F(FieldReaders, RandomLines) {
    std::mt19937 random(28);
    std::vector<char> letters;
    for (const CommandFields& c : described_commands()) letters.push_back(c.letter);
    for (int n = 0; n < 20000; ++n) {
        std::string line(1, letters[random() % letters.size()]);
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i) {
            const uint32_t r = random();
            char ch = char(r % 8 == 0 ? 1 + (r >> 8) % 255 : 32 + (r >> 8) % 96);
            if (ch == 0x0D || ch == 0x0A) ch = ' ';  // line ends are no bytes of a line
            line += ch;
        }
        compare(line);
        if (HasFailure()) return;
    }
}

// The case that once read three ways: a box kind below ' ' is kind 5 for everyone.
TEST_F(FieldReaders, BoxKindBelowBlank) {
    const std::string line = "B@@@@! \"@Z@Z \x1F";
    compare(line);
    EXPECT_EQ(read(text_, 0, fields::box::kind), 5);
    EXPECT_NE(disassemble_line(line).find("kind=\"\\x1F\""), std::string::npos)
        << disassemble_line(line);
}

}  // namespace
}  // namespace vorlane
