/*
 * Puts one buffer between byte-wise calls and a DOS handle, used for read-ahead or for pending
 * output as writing_ tells. Reads come down through get(), which does the text translation, to
 * fill(); writes go through put() and raw_put() to write_out(). End of file and errors are sticky
 * until the stream is attached anew. Pending output reaches the handle when the buffer overflows,
 * on flush() or on close().
 */
#include "platform/dos_stream.h"

#include "platform/dos.h"

namespace vorlane {

namespace {
constexpr uint8_t kCtrlZ = 0x1A;
}

// The result of close() is lost here; call it directly to learn whether the last bytes were
// stored.
DosStream::~DosStream() {
    close();
}

bool DosStream::open(std::string_view path, std::string_view mode) {
    close();
    if (mode.empty()) return false;
    const bool plus = mode.find('+') != std::string_view::npos;
    int handle = -1;
    switch (mode[0]) {
        case 'r':
            handle = dos_.open(path, plus ? OpenMode::ReadWrite : OpenMode::Read);
            break;
        case 'w':
            handle = dos_.create(path);
            break;
        case 'a':
            handle = dos_.open(path, OpenMode::ReadWrite);
            if (handle < 0) handle = dos_.create(path);
            break;
        default:
            return false;
    }
    return attach(handle, mode);
}

bool DosStream::attach(int handle, std::string_view mode) {
    close();
    eof_ = error_ = ctrl_z_ = writing_ = false;
    pos_ = len_ = 0;
    if (handle < 0 || mode.empty()) return false;
    text_ = mode.find('b') == std::string_view::npos;
    append_ = mode[0] == 'a';
    handle_ = handle;
    if (append_) dos_.seek(handle_, 0, 2);
    // A buffer set before opening, or left from an earlier file, is kept.
    if (!buf_) set_buffer(nullptr, 0);
    return true;
}

void DosStream::set_buffer(uint8_t* buffer, size_t size) {
    if (buffer && size > 0) {
        buf_ = buffer;
        size_ = size;
        own_.clear();
    } else {
        own_.assign(kDefaultBuffer, 0);
        buf_ = own_.data();
        size_ = own_.size();
    }
    pos_ = len_ = 0;
}

bool DosStream::fill() {
    if (handle_ < 0 || eof_ || error_) return false;
    if (writing_ && !flush()) return false;
    int n = dos_.read(handle_, buf_, int(size_));
    if (n < 0) {
        error_ = true;
        return false;
    }
    pos_ = 0;
    len_ = size_t(n);
    // Zero bytes set no flag here; get() does that. So a CR peeking past the end is still
    // delivered before the end is reported.
    return n > 0;
}

int DosStream::raw_peek() {
    if (pos_ >= len_ && !fill()) return kEof;
    return buf_[pos_];
}

int DosStream::raw_get() {
    int c = raw_peek();
    if (c != kEof) ++pos_;
    return c;
}

int DosStream::get() {
    if (handle_ < 0 || ctrl_z_) {
        eof_ = eof_ || ctrl_z_;
        return kEof;
    }
    int c = raw_get();
    if (c == kEof) {
        if (!error_) eof_ = true;
        return kEof;
    }
    if (!text_) return c;
    if (c == kCtrlZ) {
        ctrl_z_ = eof_ = true;
        return kEof;
    }
    // The peek may refill the buffer, so a CR LF pair split between two fills is still joined.
    if (c == '\r' && raw_peek() == '\n') return raw_get();
    return c;
}

// Bytes read before the end or an error still count as success. A capacity of 1 stores only the
// NUL and returns false.
bool DosStream::gets(char* out, size_t capacity) {
    if (!out || capacity == 0) return false;
    size_t n = 0;
    while (n + 1 < capacity) {
        int c = get();
        if (c == kEof) break;
        out[n++] = char(c);
        if (c == '\n') break;
    }
    out[n] = '\0';
    return n > 0;
}

size_t DosStream::read(uint8_t* out, size_t count) {
    size_t n = 0;
    while (n < count) {
        int c = get();
        if (c == kEof) break;
        out[n++] = uint8_t(c);
    }
    return n;
}

bool DosStream::raw_put(uint8_t byte) {
    // Entered on the first write after reading, a flush or opening. With len_ 512 and pos_ 100 the
    // handle is 412 bytes ahead and is moved back by that much.
    if (!writing_) {
        // Give back what was read ahead, so that writing continues where reading was.
        if (len_ > pos_) dos_.seek(handle_, -int32_t(len_ - pos_), 1);
        pos_ = len_ = 0;
        writing_ = true;
        // Reads may have moved the file position, so appending seeks to the end at the start of
        // each run of writes.
        if (append_) dos_.seek(handle_, 0, 2);
    }
    if (len_ == size_ && !write_out()) return false;
    buf_[len_++] = byte;
    return true;
}

bool DosStream::put(uint8_t byte) {
    if (handle_ < 0 || error_) return false;
    if (text_ && byte == '\n' && !raw_put('\r')) return false;
    return raw_put(byte);
}

bool DosStream::puts(std::string_view text) {
    for (char c : text)
        if (!put(uint8_t(c))) return false;
    return true;
}

size_t DosStream::write(const uint8_t* data, size_t count) {
    size_t n = 0;
    while (n < count && put(data[n])) ++n;
    return n;
}

bool DosStream::write_out() {
    size_t done = 0;
    while (done < len_) {
        int n = dos_.write(handle_, buf_ + done, int(len_ - done));
        if (n <= 0) {
            error_ = true;
            // The unwritten bytes are dropped, so a later flush does not try them again.
            len_ = 0;
            return false;
        }
        done += size_t(n);
    }
    len_ = pos_ = 0;
    return true;
}

bool DosStream::flush() {
    if (handle_ < 0) return false;
    if (!writing_) return !error_;
    const bool ok = write_out();
    writing_ = false;  // the next read reads from the file, the next write starts afresh
    return ok && !error_;
}

bool DosStream::close() {
    if (handle_ < 0) return true;
    bool ok = true;
    if (writing_) ok = flush();
    // dos_.close() stands first so that the handle is closed even when the flush failed.
    ok = dos_.close(handle_) && ok && !error_;
    handle_ = -1;
    pos_ = len_ = 0;
    return ok;
}

}  // namespace vorlane
