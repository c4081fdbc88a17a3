/*
 * Checks the decoders and encoders that turn characters of a course line into numbers and back.
 * The fixture attaches one CourseText to a buffer of full capacity, and each case rewrites that
 * buffer in place.
 */
#include "course/encodings.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane {
namespace {

class Encodings : public ::testing::Test {
protected:
    Encodings() : buffer_(CourseText::kCapacity, 0) { text_.attach(buffer_.data()); }
    // Never resizes the buffer, since text_ keeps using the storage attached in the constructor.
    void put(std::string_view bytes) {
        std::fill(buffer_.begin(), buffer_.end(), 0);
        std::copy(bytes.begin(), bytes.end(), buffer_.begin());
    }
    std::vector<uint8_t> buffer_;
    CourseText text_;
};

TEST_F(Encodings, TenBitNumbers) {
    const struct {
        const char* chars;
        // "O\x7F" is 15*64+63 = 1023. Only the low four bits of the first character count, so '@',
        // ' ' and '0' all stand for 0 there.
        int value;
    } cases[] = {{"@@", 0}, {"O\x7F", 1023}, {" A", 1}, {"0A", 1}, {"AA", 65}, {"", 0}};
    for (const auto& c : cases) {
        put(c.chars);
        EXPECT_EQ(decode_10bit(text_, 0), c.value) << c.chars;
    }
}

TEST_F(Encodings, Base96NumbersAreSigned) {
    const struct {
        std::string chars;
        // Characters below the blank count as negative digits: "\x1F " is -1*96.
        int value;
    } cases[] = {{"  ", 0},
                 {"! ", 96},
                 {"\x7F\x7F", 9215},
                 {"%t", 5 * 96 + 84},
                 {std::string("\x1F "), -96},
                 {std::string(1, '\0') + " ", -3072}};
    for (const auto& c : cases) {
        put(c.chars);
        EXPECT_EQ(decode_base96(text_, 0), c.value);
    }
}

TEST_F(Encodings, SmallNumbersAndPairs) {
    put("/\x7F\x10");
    EXPECT_EQ(decode_small(text_, 0), 15);
    // '/' is 15 above the blank, and 15 = 2*6+3.
    SmallPair a = decode_pair(text_, 0);
    EXPECT_EQ(a.high, 2);
    EXPECT_EQ(a.low, 3);
    SmallPair b = decode_pair(text_, 1);  // 95
    EXPECT_EQ(b.high, 15);
    EXPECT_EQ(b.low, 5);
    SmallPair c = decode_pair(text_, 2);  // below ' ': unsigned 16-bit
    EXPECT_EQ(c.high, uint16_t(0x10 - 32) / 6);
}

TEST_F(Encodings, PointsRoundTripThroughTheLine) {
    put("Ixxxx");
    encode_point(text_, 1, 639, 479);
    // 639 is 9*64+63 and 479 is 7*64+31; the 'I' at position 0 stays untouched.
    EXPECT_EQ(text_.text_from(0), "II\x7FG_");
    Point pt = decode_point(text_, 1);
    EXPECT_EQ(pt.x, 639);
    EXPECT_EQ(pt.y, 479);
    // Only four bits are kept, so 17 is written as 1.
    encode_small4(text_, 1, 17);
    EXPECT_EQ(text_.at(1), '!');
}

TEST_F(Encodings, FieldsAtTheBufferEndReadZeros) {
    put("");
    buffer_[CourseText::kCapacity - 2] = 'O';
    EXPECT_EQ(decode_10bit(text_, CourseText::kCapacity - 2), 15 << 6);
    EXPECT_EQ(decode_point(text_, CourseText::kCapacity + 5).x, 0);
    encode_point(text_, CourseText::kCapacity - 2, 1023, 1023);  // only what fits
    EXPECT_EQ(buffer_[CourseText::kCapacity - 1], 0);
}

}  // namespace
}  // namespace vorlane
