// DOS files, names, directories and the date over host folders.
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_names.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

// Names given by a program are cut to 8.3, while a host name that doesn't fit gets no DOS name at
// all. Wildcards pass dos_component only when the caller asks for them.
TEST(DosNames, ComponentsAndWildcards) {
    EXPECT_EQ(dos_component("course.vrc"), "COURSE.VRC");
    EXPECT_EQ(dos_component("longfilename.text"), "LONGFILE.TEX");
    EXPECT_EQ(dos_component("a b"), "");
    EXPECT_EQ(dos_component("*.vrc"), "");
    EXPECT_EQ(dos_component("*.vrc", true), "*.VRC");
    EXPECT_EQ(dos_name_of_host("Kurs.vrc"), "KURS.VRC");
    EXPECT_EQ(dos_name_of_host("a.tar.gz"), "");
    EXPECT_EQ(dos_name_of_host("toolongname.vrc"), "");
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.VRC", "A.VRC", true},     {"*.VRC", "A.VRL", false},  {"*.*", "README", true},
        {"A?.PCX", "A.PCX", true},    {"A?.PCX", "AB.PCX", true}, {"A?.PCX", "ABC.PCX", false},
        {"VRFONTS", "VRFONTS", true}, {"*", "X.VRC", false},      {"K*S.VRC", "KURS.VRC", true},
    };
    // The table pins the less obvious cases: a '?' may match nothing at the end of a part, "*"
    // without a dot matches only names without an extension, "*.*" also matches README, and text
    // after a star still counts, as in K*S against KURS.
    for (const auto& c : cases)
        EXPECT_EQ(dos_name_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Dos, NamesAreFoundWhateverTheirCaseOnTheHost) {
    auto t = make_test_machine();
    t->make_folder("C:\\Kurse");
    // Written with host calls under a mixed-case name, so that the lookup below can't succeed by
    // plain string equality.
    std::string host = t->machine.dos.host_path("C:\\KURSE", true) + "/Intro.Vrc";
    FILE* f = std::fopen(host.c_str(), "wb");
    std::fputs("@x", f);
    std::fclose(f);
    Dos& dos = t->machine.dos;
    int h = dos.open("c:\\kurse\\intro.vrc", OpenMode::Read);
    ASSERT_GE(h, 0);
    uint8_t buf[4];
    // Asking for four bytes of a two-byte file gives a short count, not an error.
    EXPECT_EQ(dos.read(h, buf, 4), 2);
    EXPECT_TRUE(dos.close(h));
    EXPECT_FALSE(dos.close(h));
    EXPECT_TRUE(dos.change_directory("KURSE"));
    EXPECT_EQ(dos.current_directory(), "\\KURSE");
    EXPECT_GE(dos.open("INTRO.VRC", OpenMode::Read), 0);
    // Worked out from the text alone, since no folder X exists: ".." leaves KURSE for the root, X
    // is added, "." drops out.
    EXPECT_EQ(dos.full_path("..\\X\\.\\Y.VRC"), "C:\\X\\Y.VRC");
}

TEST(Dos, PathsNeverLeaveTheirDrive) {
    auto t = make_test_machine();
    Dos& dos = t->machine.dos;
    // The target exists on another drive, so a lookup that got out of C: would find something.
    t->write_file("Z:\\SECRET.TXT", "z");
    // ".." stops at the drive root.
    EXPECT_EQ(dos.host_path("C:\\..\\..\\SECRET.TXT"), "");
    EXPECT_EQ(dos.full_path("C:\\..\\..\\A"), "C:\\A");
    // A link that points out of the drive is refused.
    std::string link = t->drive_c.path() + "/OUT";
    // Asserted, because without the link the calls below would fail for an unrelated reason.
    ASSERT_EQ(::symlink(t->drive_z.path().c_str(), link.c_str()), 0);
    EXPECT_EQ(dos.open("C:\\OUT\\SECRET.TXT", OpenMode::Read), -1);
    EXPECT_EQ(dos.create("C:\\OUT\\NEW.TXT"), -1);
    // A refused create must not leave an empty file behind the link either.
    EXPECT_FALSE(t->exists("Z:\\NEW.TXT"));
    EXPECT_EQ(dos.open("Q:\\A", OpenMode::Read), -1);  // not mounted
}

TEST(Dos, WritingZeroBytesEndsTheFileAndRenameKeepsTargets) {
    auto t = make_test_machine();
    Dos& dos = t->machine.dos;
    int h = dos.create("C:\\OUT.DAT");
    ASSERT_GE(h, 0);
    const uint8_t data[] = "0123456789";
    EXPECT_EQ(dos.write(h, data, 10), 10);
    EXPECT_EQ(dos.seek(h, 4, 0), 4);
    // A write of zero bytes sets the end of the file at the current position: after the seek to 4,
    // ten bytes shrink to four.
    EXPECT_EQ(dos.write(h, data, 0), 0);
    EXPECT_EQ(dos.length(h), 4);
    dos.close(h);
    EXPECT_EQ(t->read_file("C:\\OUT.DAT"), "0123");
    t->write_file("C:\\OTHER.DAT", "x");
    // An existing target makes the rename fail and leaves the source in place, which the next
    // rename relies on.
    EXPECT_FALSE(dos.rename("C:\\OUT.DAT", "C:\\OTHER.DAT"));
    EXPECT_TRUE(dos.rename("C:\\OUT.DAT", "C:\\NEW.DAT"));
    EXPECT_TRUE(dos.remove("C:\\NEW.DAT"));
    EXPECT_FALSE(dos.remove("C:\\NEW.DAT"));
}

TEST(Dos, OpenFilesAreLimited) {
    auto t = make_test_machine();
    Dos& dos = t->machine.dos;
    t->write_file("C:\\A", "a");
    std::vector<int> handles;
    for (int i = 0; i < Dos::kMaxOpenFiles; ++i)
        handles.push_back(dos.open("C:\\A", OpenMode::Read));
    for (int h : handles) EXPECT_GE(h, 0);
    EXPECT_EQ(dos.open("C:\\A", OpenMode::Read), -1);
    dos.close(handles[3]);
    // With the table full, the closed handle's slot is the only one free, so its number must come
    // back.
    EXPECT_EQ(dos.open("C:\\A", OpenMode::Read), handles[3]);
}

TEST(Dos, FindFirstListsMatchesInNameOrder) {
    auto t = make_test_machine();
    // B is created before A, so creation order can't pass for name order.
    t->write_file("C:\\B.VRC", "bb");
    t->write_file("C:\\A.VRC", "a");
    t->write_file("C:\\C.PCX", "c");
    t->make_folder("C:\\D.VRC");
    Dos& dos = t->machine.dos;
    FindResult r;
    ASSERT_TRUE(dos.find_first("C:\\*.VRC", 0, r));
    EXPECT_EQ(r.name, "A.VRC");
    // r carries the search from one call to the next, so the same object has to be passed on.
    ASSERT_TRUE(dos.find_next(r));
    EXPECT_EQ(r.name, "B.VRC");
    EXPECT_EQ(r.size, 2u);
    EXPECT_FALSE(dos.find_next(r));  // the folder only with the directory attribute
    ASSERT_TRUE(dos.find_first("C:\\D.*", Dos::kDirectory, r));
    EXPECT_EQ(r.attributes, Dos::kDirectory);
    EXPECT_FALSE(dos.find_first("C:\\NOWHERE\\*.*", 0, r));
}

TEST(Dos, FileStampIsTheHostTimeInDosForm) {
    auto t = make_test_machine();
    t->write_file("C:\\A.VRL", "x");
    t->set_modified("C:\\A.VRL", CivilTime{1995, 7, 14, 13, 45, 31});
    int h = t->machine.dos.open("C:\\A.VRL", OpenMode::Read);
    DosDateTime stamp;
    ASSERT_TRUE(t->machine.dos.file_date_time(h, stamp));
    // The date word holds years since 1980, month and day: 1995 gives 15.
    EXPECT_EQ(stamp.date, (15 << 9) | (7 << 5) | 14);
    // Seconds are kept in units of two, so 31 is stored as 15.
    EXPECT_EQ(stamp.time, (13 << 11) | (45 << 5) | 15);
}

TEST(Dos, SystemDateRunsOnFromTheStartTime) {
    auto t = make_test_machine();  // 1994-03-15 10:30:00, a Tuesday
    Dos& dos = t->machine.dos;
    SystemDate d = dos.date();
    EXPECT_EQ(d.year, 1994);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 15);
    EXPECT_EQ(d.weekday, 2);
    // 10:30:00 plus 13:29:59.99 is 23:59:59.99, the last hundredth of the day. The ull matters:
    // 48599 seconds in microseconds don't fit in 32 bits.
    t->machine.clock.set_us((13 * 3600 + 29 * 60 + 59) * 1000000ull + 990000);
    SystemTime tm = dos.time();
    EXPECT_EQ(tm.hour, 23);
    EXPECT_EQ(tm.minute, 59);
    EXPECT_EQ(tm.second, 59);
    EXPECT_EQ(tm.hundredths, 99);
    // Ten milliseconds more reach midnight, and both the day and the weekday must move on.
    t->machine.clock.advance_us(10000);
    EXPECT_EQ(dos.date().day, 16);
    EXPECT_EQ(dos.date().weekday, 3);
}

// Checks both directions against day counts from 1970-01-01. For 1980 that is 10 * 365 plus the
// leap days of 1972 and 1976, so 3652; 2107 is the last year that fits the seven bits of a DOS
// date.
TEST(CivilTime, DaysAgreeWithKnownDates) {
    const struct {
        int y, m, d;
        int64_t days;
    } cases[] = {{1970, 1, 1, 0}, {1980, 1, 1, 3652}, {2000, 2, 29, 11016}, {2107, 12, 31, 50402}};
    for (const auto& c : cases) {
        EXPECT_EQ(days_from_civil(c.y, c.m, c.d), c.days);
        int y, m, d;
        civil_from_days(c.days, y, m, d);
        // Packs the date into one number, such as 20000229, so that one check covers all three
        // parts.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

TEST(Dos, ProgramsRunOnlyWhenTheHostAllowsIt) {
    for (bool allowed : {false, true}) {
        MachineConfig config = test_config();
        config.allow_exec = allowed;
        auto t = make_test_machine(config);
        t->write_file("C:\\RUN.SH", "#!/bin/sh\nexit 7\n");
        ::chmod(t->host_path("C:\\RUN.SH").c_str(), 0755);
        // The script's exit code comes back as the result, so 7 proves that it really ran.
        EXPECT_EQ(t->machine.dos.spawn("C:\\RUN.SH", {}, true), allowed ? 7 : Dos::kExecFailed);
        // Permission counts before existence: when programs are not allowed, a missing one gives
        // the same answer as one that is there.
        EXPECT_EQ(t->machine.dos.spawn("C:\\NONE.EXE", {}, true),
                  allowed ? Dos::kExecNotFound : Dos::kExecFailed);
    }
}

}  // namespace
}  // namespace vorlane
