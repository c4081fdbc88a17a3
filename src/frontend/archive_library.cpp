// libarchive loaded when the first archive is opened, not at every start: the library
// and those it pulls in (XML, compressors, crypto) would cost every run and tool the
// time to load and relocate them, and most runs open no archive. The functions the
// archive table calls are defined here under libarchive's own names, each looking up
// the library's function once; without the library every call fails as a broken
// archive would, with the loader's reason as the error string.
#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

#include <string>

namespace {

struct Library {
    void* handle = nullptr;
    std::string error;
    Library() {
        handle = ::dlopen(VORLANE_ARCHIVE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            error = std::string("libarchive cannot be loaded: ") + (why ? why : VORLANE_ARCHIVE_SONAME);
        }
    }
};

Library& library() {
    static Library l;
    return l;
}

template <class Function>
Function* lookup(const char* name) {
    Library& l = library();
    return l.handle ? reinterpret_cast<Function*>(::dlsym(l.handle, name)) : nullptr;
}

}  // namespace

// Each call: the library's function, or what a failing call gives.
#define VORLANE_FORWARD(name, failed, ...)                                   \
    static auto* const f = lookup<decltype(::name)>(#name);                 \
    return f ? f(__VA_ARGS__) : failed

extern "C" {

struct archive* archive_read_new(void) {
    VORLANE_FORWARD(archive_read_new, nullptr);
}
int archive_read_free(struct archive* a) {
    VORLANE_FORWARD(archive_read_free, ARCHIVE_OK, a);
}
int archive_read_support_format_zip(struct archive* a) {
    VORLANE_FORWARD(archive_read_support_format_zip, ARCHIVE_FATAL, a);
}
int archive_read_support_format_iso9660(struct archive* a) {
    VORLANE_FORWARD(archive_read_support_format_iso9660, ARCHIVE_FATAL, a);
}
int archive_read_open_filename(struct archive* a, const char* name, size_t block) {
    VORLANE_FORWARD(archive_read_open_filename, ARCHIVE_FATAL, a, name, block);
}
const char* archive_error_string(struct archive* a) {
    if (!a) return library().error.empty() ? nullptr : library().error.c_str();
    VORLANE_FORWARD(archive_error_string, library().error.c_str(), a);
}
int archive_read_next_header(struct archive* a, struct archive_entry** e) {
    VORLANE_FORWARD(archive_read_next_header, ARCHIVE_FATAL, a, e);
}
la_ssize_t archive_read_data(struct archive* a, void* buffer, size_t size) {
    VORLANE_FORWARD(archive_read_data, la_ssize_t(ARCHIVE_FATAL), a, buffer, size);
}
const char* archive_entry_pathname(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_pathname, nullptr, e);
}
const char* archive_entry_pathname_utf8(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_pathname_utf8, nullptr, e);
}
__LA_MODE_T archive_entry_filetype(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_filetype, __LA_MODE_T(0), e);
}
const char* archive_entry_hardlink(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_hardlink, nullptr, e);
}
const char* archive_entry_symlink(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_symlink, nullptr, e);
}
int archive_entry_size_is_set(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_size_is_set, 0, e);
}
la_int64_t archive_entry_size(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_size, 0, e);
}
time_t archive_entry_mtime(struct archive_entry* e) {
    VORLANE_FORWARD(archive_entry_mtime, time_t(0), e);
}

}  // extern "C"
