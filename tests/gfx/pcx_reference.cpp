/*
 * Makes PCX files and their expected pixels with Netpbm and Ghostscript, so that they come from
 * programs independent of the player. Pictures are built in memory as PPM or PBM, pass through a
 * shell command working on temporary files, and come back as bytes. A failed tool yields an empty
 * string, or false from reference_indices; tool_available lets a caller find out beforehand.
 */
#include "gfx/pcx_reference.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_machine.h"

namespace vorlane {

namespace {

void write_bytes(const std::string& path, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, before a tool opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `command` with IN and OUT standing for files in a fresh folder; OUT's bytes.
std::string run_tool(const std::string& command, const std::string& input) {
    TempFolder folder;
    const std::string in = folder.path() + "/in", out = folder.path() + "/out";
    write_bytes(in, input);
    std::string c = command;
    // This is a plain text search, so IN or OUT in capitals elsewhere in a command would be
    // replaced too. It resumes behind the inserted path, so a path containing its own key cannot
    // loop forever.
    for (auto [key, value] : {std::pair<std::string, std::string>{"IN", in}, {"OUT", out}})
        for (size_t at = c.find(key); at != std::string::npos; at = c.find(key, at + value.size()))
            c.replace(at, key.size(), value);
    if (std::system((c + " 2>/dev/null").c_str()) != 0) return {};
    return read_bytes(out);
}

// The header of a binary PNM: magic, width, height and (except P4) the maximum.
bool parse_pnm(const std::string& s, std::string& magic, int& w, int& h, size_t& data) {
    std::istringstream in(s);
    int max = 0;
    in >> magic >> w >> h;
    if (magic != "P4") in >> max;
    if (!in) return false;
    // One byte of white space ends the header. Skipping more could swallow pixels that happen to
    // look like white space.
    data = size_t(in.tellg()) + 1;
    return true;
}

}  // namespace

bool tool_available(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string make_ppm(int w, int h, const std::function<Rgb(int x, int y)>& colour) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            s += char(c.r);
            s += char(c.g);
            s += char(c.b);
        }
    return s;
}

std::string make_pbm(int w, int h, const std::function<bool(int x, int y)>& black) {
    std::string s = "P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n";
    for (int y = 0; y < h; ++y)
        for (int x0 = 0; x0 < w; x0 += 8) {
            uint8_t byte = 0;
            // Rows are padded to whole bytes with the leftmost pixel in the top bit: with w = 10,
            // x = 9 sets 0x40 in the second byte.
            for (int x = x0; x < x0 + 8 && x < w; ++x)
                if (black(x, y)) byte |= uint8_t(0x80 >> (x - x0));
            s += char(byte);
        }
    return s;
}

std::string netpbm_pcx(const std::string& pnm, bool four_planes) {
    return run_tool(std::string("ppmtopcx ") + (four_planes ? "-planes=4 " : "") + "IN >OUT", pnm);
}

std::string ghostscript_pcx(const std::string& device, int w, int h, const std::string& ps) {
    // At 72 dots an inch one PostScript unit is one pixel. The page is only output by showpage,
    // which is added here, so ps should leave it out.
    return run_tool("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=" + device + " -g" +
                        std::to_string(w) + "x" + std::to_string(h) + " -r72 -sOutputFile=OUT IN",
                    ps + "\nshowpage\n");
}

bool reference_indices(const std::string& pcx, IndexedImage& out) {
    if (pcx.size() < 128) return false;
    const std::string ppm = run_tool("pcxtoppm IN >OUT", pcx);
    std::string magic;
    int w = 0, h = 0;
    size_t data = 0;
    if (!parse_pnm(ppm, magic, w, h, data) || magic != "P6" ||
        ppm.size() < data + size_t(w) * size_t(h) * 3)
        return false;
    Rgb palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = Rgb{uint8_t(pcx[size_t(16 + 3 * i)]), uint8_t(pcx[size_t(17 + 3 * i)]),
                         uint8_t(pcx[size_t(18 + 3 * i)])};
    const bool one_plane = pcx[65] == 1;
    const Rgb white{255, 255, 255};
    out.width = w;
    out.height = h;
    out.index.assign(size_t(w) * size_t(h), 0);
    for (size_t i = 0; i < out.index.size(); ++i) {
        const Rgb c{uint8_t(ppm[data + 3 * i]), uint8_t(ppm[data + 3 * i + 1]),
                    uint8_t(ppm[data + 3 * i + 2])};
        if (one_plane) {
            // Two equal entries cannot tell the pixels apart, so white then counts as 1.
            out.index[i] = palette[0] == palette[1] ? c == white : c == palette[1];
            continue;
        }
        // The lowest matching entry wins: if entries 2 and 5 share a colour, index 5 comes back as
        // 2.
        int k = 0;
        while (k < 16 && !(palette[k] == c)) ++k;
        // By now out is partly filled, so callers must not use it after false.
        if (k == 16) return false;
        out.index[i] = uint8_t(k);
    }
    return true;
}

}  // namespace vorlane
