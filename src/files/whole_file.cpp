#include "files/whole_file.h"

#include "platform/dos.h"
#include "platform/machine.h"

namespace vorlane {

namespace {

// A name that exists but cannot be opened for writing (a read-only file, a folder, a
// FIFO or a device) must not be replaced either: a save then fails as writing it in
// place would.
bool may_write(Dos& dos, std::string_view target) {
    if (dos.host_path(target, true).empty()) return true;  // not there yet: it is created
    const int h = dos.open(target, OpenMode::Write);
    if (h < 0) return false;
    dos.close(h);
    return true;
}

// The target as the notice names it: its full DOS path, or what the course gave with
// control bytes made harmless for a terminal.
std::string shown_name(Dos& dos, std::string_view target) {
    std::string name = dos.full_path(target);
    if (!name.empty()) return name;
    name = target;
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return name;
}

}  // namespace

WholeFile::WholeFile(Machine& m) : m_(m), stream_(m.dos) {}

bool WholeFile::open(std::string_view target, std::string_view mode) {
    abandon();
    target_ = std::string(target);
    Dos& dos = m_.dos;
    if (!may_write(dos, target)) return fail("the file there cannot be written");
    const int handle = dos.create_hidden(target, hidden_);
    if (handle < 0) return fail("no new file can be made in its folder");
    stream_.attach(handle, mode);
    return true;
}

bool WholeFile::commit() {
    if (hidden_.empty()) return false;
    Dos& dos = m_.dos;
    const bool stored = !stream_.error() && stream_.flush() && dos.commit(stream_.handle());
    if (!stream_.close() || !stored) return fail("not all of it could be written");
    if (!dos.replace_by_hidden(hidden_, target_))
        return fail("it cannot take the old file's place");
    hidden_.clear();
    return true;
}

void WholeFile::abandon() {
    if (hidden_.empty()) return;
    stream_.close();
    m_.dos.remove_hidden(hidden_);
    hidden_.clear();
}

bool WholeFile::fail(std::string_view why) {
    abandon();
    m_.host.notice(shown_name(m_.dos, target_) + " not saved: " + std::string(why));
    return false;
}

}  // namespace vorlane
