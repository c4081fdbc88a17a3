// Text and binary streams over DOS files.
#include "platform/dos_stream.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "support/byte_compare.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Drains a file through get() and returns what the reader sees. A buffer of 0 keeps the stream's
// own buffer; another size is installed after the open and before the first get(). A failed open
// gives a marker that matches no expected text here, so it shows up as a mismatch.
std::string read_all(Dos& dos, const char* path, const char* mode, size_t buffer = 0) {
    DosStream s(dos);
    std::vector<uint8_t> b(buffer ? buffer : 1);
    if (!s.open(path, mode)) return "<cannot open>";
    if (buffer) s.set_buffer(b.data(), b.size());
    std::string out;
    // c stays an int until it has been compared with kEof; narrowed to char first, a data byte
    // could pass for the end.
    for (int c; (c = s.get()) != DosStream::kEof;) out += char(c);
    EXPECT_TRUE(s.eof());
    return out;
}

TEST(DosStream, TextModeReading) {
    auto t = make_test_machine();
    const struct {
        // The Ctrl+Z literal is split in two because \x takes every hex digit after it, so "cd"
        // would be swallowed by the escape.
        const char* bytes;
        size_t size;
        // What mode "r" gives; "rb" must return the bytes untouched. In "a\r\r\nb" only the CR
        // directly before the LF goes, so five bytes become four characters.
        const char* text;
    } cases[] = {
        {"a\r\nb\r\n", 6, "a\nb\n"},
        {"a\rb\r", 4, "a\rb\r"},  // a lone CR stays
        {"ab\x1A"
         "cd",
         5, "ab"},  // Ctrl+Z ends the file
        {"a\r\r\nb", 5, "a\r\nb"},
    };
    for (const auto& c : cases) {
        t->write_file("C:\\T.TXT", std::string(c.bytes, c.size));
        EXPECT_EQ(read_all(t->machine.dos, "C:\\T.TXT", "r"), c.text);
        EXPECT_EQ(read_all(t->machine.dos, "C:\\T.TXT", "rb"), std::string(c.bytes, c.size));
    }
}

TEST(DosStream, CrLfSplitAcrossTheBufferEdge) {
    auto t = make_test_machine();
    t->write_file("C:\\T.TXT", "abc\r\ndef\r\n");
    // With whole-buffer refills, size 4 loads "abc\r" first and finds the LF only in the next
    // fill, size 3 splits the second pair, and size 1 splits both. The CR can't be judged before
    // the following byte is there.
    for (size_t size : {1, 2, 3, 4, 5, 7})
        EXPECT_EQ(read_all(t->machine.dos, "C:\\T.TXT", "r", size), "abc\ndef\n") << size;
}

TEST(DosStream, GetsStopsAfterLineFeedsAndAtCapacity) {
    auto t = make_test_machine();
    t->write_file("C:\\T.TXT", "first\r\nsecond line\r\n");
    DosStream s(t->machine.dos);
    ASSERT_TRUE(s.open("C:\\T.TXT", "r"));
    // Room for seven characters and the terminating NUL, so "second line" is cut after "second "
    // and the next call goes on from there.
    char line[8];
    ASSERT_TRUE(s.gets(line, sizeof line));
    EXPECT_STREQ(line, "first\n");
    ASSERT_TRUE(s.gets(line, sizeof line));
    EXPECT_STREQ(line, "second ");
    ASSERT_TRUE(s.gets(line, sizeof line));
    EXPECT_STREQ(line, "line\n");
    // At the end of the file with nothing read, gets() fails instead of giving an empty line.
    EXPECT_FALSE(s.gets(line, sizeof line));
}

TEST(DosStream, TextModeWritesCrLfAndAppends) {
    auto t = make_test_machine();
    {
        DosStream s(t->machine.dos);
        ASSERT_TRUE(s.open("C:\\OUT.TXT", "w"));
        EXPECT_TRUE(s.puts("a\nb\n"));
        EXPECT_TRUE(s.close());
    }
    {
        DosStream s(t->machine.dos);
        // Binary append: the text already there stays, and this LF is stored without a CR.
        ASSERT_TRUE(s.open("C:\\OUT.TXT", "ab"));
        EXPECT_TRUE(s.puts("c\n"));
    }  // closed by the destructor
    EXPECT_EQ(t->read_file("C:\\OUT.TXT"), "a\r\nb\r\nc\n");
}

// Lines of growing length, so that line ends fall on every offset of a buffer.
std::string lines_of(size_t size) {
    std::string out;
    for (size_t n = 0; out.size() < size; ++n) {
        // Line n has n % 37 letters, so n = 38 gives a single 'm', and n = 0 or 37 an empty line.
        out += std::string(n % 37, char('a' + n % 26));
        out += '\n';
    }
    // Cuts to the exact size, so the last line may lack its line feed.
    out.resize(size);
    return out;
}

// The form a text mode write should leave on disk, built apart from the stream.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(DosStream, NoByteIsLostAtTheBufferEdges) {
    auto t = make_test_machine();
    Dos& dos = t->machine.dos;
    for (size_t buffer : {size_t(0), size_t(16384)}) {
        const size_t edge = buffer ? buffer : DosStream::kDefaultBuffer;
        // One byte short of, exactly at and one past the first and second buffer load.
        for (size_t size : {edge - 1, edge, edge + 1, 2 * edge - 1, 2 * edge, 2 * edge + 1}) {
            for (const char* mode : {"w", "wb"}) {
                SCOPED_TRACE(std::to_string(buffer) + " " + std::to_string(size) + " " + mode);
                // For "w" this reads the terminating NUL, which is still inside the string.
                const bool text = mode[1] != 'b';
                const std::string bytes = lines_of(size);
                // Declared outside the stream's block so that it outlives the stream, which may
                // still flush from it on closing.
                std::vector<uint8_t> b(buffer);
                {
                    DosStream s(dos);
                    ASSERT_TRUE(s.open("C:\\OUT.TXT", mode));
                    if (buffer) s.set_buffer(b.data(), b.size());
                    // Half through put, half through write, as the savers mix them.
                    const size_t half = size / 2;
                    for (size_t i = 0; i < half; ++i) ASSERT_TRUE(s.put(uint8_t(bytes[i])));
                    // The count is of source bytes; CRs added in text mode are not included.
                    ASSERT_EQ(
                        s.write(reinterpret_cast<const uint8_t*>(bytes.data()) + half, size - half),
                        size - half);
                    ASSERT_TRUE(s.close());
                }
                const std::string stored = text ? with_crlf(bytes) : bytes;
                // npos means no difference; a failure shows an offset instead of two long strings.
                EXPECT_EQ(first_difference(t->read_file("C:\\OUT.TXT"), stored), std::string::npos);
                EXPECT_EQ(first_difference(read_all(dos, "C:\\OUT.TXT", text ? "r" : "rb", buffer),
                                           bytes),
                          std::string::npos);
            }
        }
    }
}

TEST(DosStream, FailingWritesAreReportedAtClose) {
    auto t = make_test_machine();
    t->files.write_budget = 3;
    DosStream s(t->machine.dos);
    ASSERT_TRUE(s.open("C:\\OUT.TXT", "wb"));
    EXPECT_TRUE(s.puts("abcdef"));  // still in the buffer
    EXPECT_FALSE(s.close());
    // The three bytes within the budget stay in the file even though close() reports failure.
    EXPECT_EQ(t->read_file("C:\\OUT.TXT"), "abc");
}

}  // namespace
}  // namespace vorlane
