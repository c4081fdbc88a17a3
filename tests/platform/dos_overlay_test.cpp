// A drive whose folder is never written: what the course writes lands in an overlay
// folder, and reads look there first. Also: names looked up in a folder's index stay
// right when the host changes the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/dos.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

void put(const std::string& host, const std::string& bytes) {
    fs::create_directories(fs::path(host).parent_path());
    std::ofstream(host, std::ios::binary) << bytes;
}

// Every path below a folder with its bytes ("" for a folder), to see that nothing
// changed.
std::map<std::string, std::string> tree(const std::string& top) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(top))
        out[fs::relative(e.path(), top).string()] =
            e.is_directory() ? std::string() : read_host_file(e.path().string());
    return out;
}

struct Overlay : ::testing::Test {
    std::unique_ptr<TestMachine> t = make_test_machine();
    TempFolder saves;
    std::string lower = t->drive_c.path(), upper = saves.path() + "/kurs";
    Dos& dos = t->machine.dos;

    void SetUp() override {
        put(lower + "/Ergebnis.var", "below");
        put(lower + "/KURS.VRC", "@course");
        put(lower + "/Bilder/bild1.pcx", "picture");
        dos.mount('C', lower, upper, true);
    }
    std::string read(std::string_view path) {
        int h = dos.open(path, OpenMode::Read);
        if (h < 0) return "(missing)";
        std::string out(64, '\0');
        out.resize(size_t(std::max(0, dos.read(h, reinterpret_cast<uint8_t*>(out.data()), 64))));
        dos.close(h);
        return out;
    }
    bool write(std::string_view path, const std::string& bytes) {
        int h = dos.create(path);
        if (h < 0) return false;
        bool ok = dos.write(h, reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())) ==
                  int(bytes.size());
        return dos.close(h) && ok;
    }
    std::vector<std::string> listing(std::string_view pattern) {
        std::vector<std::string> names;
        FindResult r;
        for (bool more = dos.find_first(pattern, 0, r); more; more = dos.find_next(r))
            names.push_back(r.name + ":" + std::to_string(r.size));
        return names;
    }
};

TEST_F(Overlay, WritesLandInTheOverlayAndReadsFindThemFirst) {
    const auto before = tree(lower);
    // Before anything is written, the overlay is not there and the drive reads as
    // its folder alone.
    EXPECT_FALSE(fs::exists(upper));
    EXPECT_EQ(dos.host_path("C:\\"), lower);
    EXPECT_TRUE(dos.directory_exists("C:\\BILDER"));
    EXPECT_EQ(read("C:\\ERGEBNIS.VAR"), "below");
    ASSERT_TRUE(write("C:\\ergebnis.var", "above!"));
    EXPECT_EQ(read("C:\\ERGEBNIS.VAR"), "above!");
    // The overlay's file takes the name the file has below, whatever the case.
    EXPECT_EQ(read_host_file(upper + "/Ergebnis.var"), "above!");
    // A folder that exists only below is made in the overlay for a file in it.
    ASSERT_TRUE(write("C:\\BILDER\\NEU.VAR", "new"));
    EXPECT_EQ(read_host_file(upper + "/Bilder/NEU.VAR"), "new");
    EXPECT_EQ(read("C:\\BILDER\\BILD1.PCX"), "picture");
    // Atomic saves go the same way.
    std::string hidden;
    int h = dos.create_hidden("C:\\KURS.VRC", hidden);
    ASSERT_GE(h, 0);
    EXPECT_EQ(hidden.compare(0, upper.size(), upper), 0) << hidden;
    dos.write(h, reinterpret_cast<const uint8_t*>("@saved"), 6);
    dos.close(h);
    ASSERT_TRUE(dos.replace_by_hidden(hidden, "C:\\KURS.VRC"));
    EXPECT_EQ(read("C:\\KURS.VRC"), "@saved");
    // Opening a file of the folder below for writing copies it up first.
    h = dos.open("C:\\BILDER\\BILD1.PCX", OpenMode::ReadWrite);
    ASSERT_GE(h, 0);
    dos.seek(h, 0, 2);
    dos.write(h, reinterpret_cast<const uint8_t*>("+"), 1);
    dos.close(h);
    EXPECT_EQ(read("C:\\BILDER\\BILD1.PCX"), "picture+");
    EXPECT_EQ(tree(lower), before);
    // Said once, at the first write.
    ASSERT_EQ(t->host.notices().size(), 1u);
    EXPECT_NE(t->host.notices()[0].find(upper), std::string::npos);
}

TEST_F(Overlay, ListingsMergeBothLayersAndDeletesHideFilesBelow) {
    const auto before = tree(lower);
    ASSERT_TRUE(write("C:\\ERGEBNIS.VAR", "above!"));
    ASSERT_TRUE(write("C:\\ZWEI.VAR", "2"));
    // One entry a DOS name: the overlay's size, not the one below.
    EXPECT_EQ(listing("C:\\*.*"), (std::vector<std::string>{"ERGEBNIS.VAR:6", "KURS.VRC:7", "ZWEI.VAR:1"}));
    // Deleting a file that is in both layers leaves neither visible.
    EXPECT_TRUE(dos.remove("C:\\ERGEBNIS.VAR"));
    EXPECT_EQ(read("C:\\ERGEBNIS.VAR"), "(missing)");
    EXPECT_FALSE(dos.remove("C:\\ERGEBNIS.VAR"));
    // One only below is hidden by a mark; the file below stays.
    EXPECT_TRUE(dos.remove("C:\\KURS.VRC"));
    EXPECT_EQ(read("C:\\KURS.VRC"), "(missing)");
    EXPECT_EQ(dos.create_new("C:\\KURS.VRC") >= 0, true);
    EXPECT_TRUE(dos.remove("C:\\KURS.VRC"));
    EXPECT_EQ(listing("C:\\*.*"), (std::vector<std::string>{"ZWEI.VAR:1"}));
    // Written again, the name comes back with the new bytes.
    ASSERT_TRUE(write("C:\\ERGEBNIS.VAR", "again"));
    EXPECT_EQ(read("C:\\ERGEBNIS.VAR"), "again");
    // A rename of a file below: a copy under the new name, the old one hidden.
    EXPECT_TRUE(dos.rename("C:\\BILDER\\BILD1.PCX", "C:\\BILDER\\BILD2.PCX"));
    EXPECT_EQ(listing("C:\\BILDER\\*.PCX"), (std::vector<std::string>{"BILD2.PCX:7"}));
    EXPECT_TRUE(dos.make_directory("C:\\NEU"));
    EXPECT_TRUE(dos.directory_exists("C:\\NEU"));
    EXPECT_TRUE(fs::is_directory(upper + "/NEU"));
    EXPECT_EQ(tree(lower), before);
}

TEST(FolderIndex, NamesTheHostAddsRemovesOrRenamesAreSeen) {
    auto t = make_test_machine();
    Dos& dos = t->machine.dos;
    const std::string c = t->drive_c.path();
    for (int i = 0; i < 200; ++i) put(c + "/F" + std::to_string(i) + ".DAT", "x");
    EXPECT_EQ(dos.open("C:\\NEW.DAT", OpenMode::Read), -1);
    put(c + "/new.dat", "n");
    int h = dos.open("C:\\NEW.DAT", OpenMode::Read);
    EXPECT_GE(h, 0);
    dos.close(h);
    fs::rename(c + "/new.dat", c + "/other.dat");
    EXPECT_EQ(dos.open("C:\\NEW.DAT", OpenMode::Read), -1);
    EXPECT_GE(dos.open("C:\\OTHER.DAT", OpenMode::Read), 0);
    // A name written as DOS writes it wins over other cases of it.
    put(c + "/Same.dat", "mixed");
    put(c + "/SAME.DAT", "upper");
    EXPECT_EQ(dos.host_path("C:\\same.dat"), c + "/SAME.DAT");
}

}  // namespace
}  // namespace vorlane
