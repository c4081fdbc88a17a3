#pragma once
// PCX files written at test time by netpbm (ppmtopcx) and Ghostscript (the pcx16 and
// pcxmono devices), and netpbm's pcxtoppm as the reference decoder: its colours are
// turned back into palette indices through the file's header palette.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorlane {

bool tool_available(const std::string& name);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A binary PPM (P6) of w x h pixels.
std::string make_ppm(int w, int h, const std::function<Rgb(int x, int y)>& colour);
// A binary PBM (P4); 1 is black.
std::string make_pbm(int w, int h, const std::function<bool(int x, int y)>& black);

// ppmtopcx of the PPM with four planes, or of the PBM (one plane). Empty on failure.
std::string netpbm_pcx(const std::string& pnm, bool four_planes);
// A PostScript page rendered by Ghostscript's `device` at w x h pixels (72 dpi).
std::string ghostscript_pcx(const std::string& device, int w, int h, const std::string& ps);

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> index;  // row by row
    uint8_t at(int x, int y) const { return index[size_t(y) * size_t(width) + size_t(x)]; }
};
// The file decoded by pcxtoppm, each pixel the index of its colour in the header's
// 16-colour palette (one-plane files: 1 for the colour of entry 1, or white when the
// first two entries are equal). False when the tool fails or a colour is not there.
bool reference_indices(const std::string& pcx, IndexedImage& out);

}  // namespace vorlane
