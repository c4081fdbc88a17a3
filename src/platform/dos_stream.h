#pragma once
// Buffered file streams over DOS handles, as a DOS C library gives them. Text mode
// turns CR LF into LF on reading (a lone CR stays), ends the file at the first
// Ctrl+Z, and writes every LF as CR LF; binary mode passes bytes unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

class Dos;

class DosStream {
public:
    static constexpr int kEof = -1;
    static constexpr size_t kDefaultBuffer = 512;

    explicit DosStream(Dos& dos) : dos_(dos) {}
    ~DosStream();
    DosStream(const DosStream&) = delete;
    DosStream& operator=(const DosStream&) = delete;

    // Modes as fopen takes them: "r", "w", "a", optionally "+" and "b" or "t".
    bool open(std::string_view path, std::string_view mode);
    // The stream over a handle already open (as fdopen does); the stream closes it.
    bool attach(int handle, std::string_view mode);
    bool is_open() const { return handle_ >= 0; }
    int handle() const { return handle_; }
    // Uses `buffer` of `size` bytes as the stream's buffer from now on (setvbuf);
    // only before the first read or write. The caller keeps it alive.
    void set_buffer(uint8_t* buffer, size_t size);

    int get();  // the next byte, or kEof at the end or on an error
    // fgets: up to capacity - 1 bytes, through the first LF; always NUL-terminated.
    // False when nothing could be read.
    bool gets(char* out, size_t capacity);
    size_t read(uint8_t* out, size_t count);

    bool put(uint8_t byte);
    bool puts(std::string_view text);  // the text as it is, no line end added
    size_t write(const uint8_t* data, size_t count);
    bool flush();

    bool eof() const { return eof_; }
    bool error() const { return error_; }
    // Flushes and closes; false when anything written could not be stored.
    bool close();

private:
    bool fill();
    // Writes the buffer's bytes to the file and empties it; the stream stays writing.
    bool write_out();
    int raw_get();
    int raw_peek();
    bool raw_put(uint8_t byte);

    Dos& dos_;
    int handle_ = -1;
    bool text_ = true;
    bool append_ = false;
    bool writing_ = false;  // the buffer holds data to write, not data read
    bool eof_ = false;
    bool error_ = false;
    bool ctrl_z_ = false;  // a text stream met its end-of-file byte
    std::vector<uint8_t> own_;
    uint8_t* buf_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;  // next byte in the buffer
    size_t len_ = 0;  // bytes in the buffer
};

}  // namespace vorlane
