// vorlane-picture: turns a PNG into a 16-colour PCX picture that a course shows with
// its 'l' line, in the colours the screen has when it is shown.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/output_file.h"
#include "frontend/screenshot.h"
#include "frontend/version.h"
#include "pcx_write.h"
#include "platform/video.h"
#include "player/draw_tables.h"
#include "png_read.h"
#include "quantize.h"

namespace {

using namespace vorlane;

const char kUsage[] =
    "Usage: vorlane-picture [OPTION]... IN.PNG OUT.PCX\n"
    "Turns a picture (PNG, any colour type) into a 16-colour PCX file of four planes,\n"
    "as a course shows it on EGA and VGA (its 'l' line). The player draws a picture's\n"
    "colour numbers with the screen's palette, so each pixel becomes the nearest of\n"
    "the palette's 16 colours: the player's start palette (white, red, green, yellow,\n"
    "blue, magenta, cyan, light grey, dark grey, then the dark colours, black last),\n"
    "or the one given.\n"
    "\n"
    "  --palette FILE   the 16 colours from a PNG: its first 16 pixels, row by row,\n"
    "                   are colour numbers 0 to 15 (for a course that changes them)\n"
    "  --dither         Floyd-Steinberg dithering: the nearest colour's error is\n"
    "                   spread over the neighbours (default: nearest colour only)\n"
    "  --preview FILE   also write FILE, a PNG of the picture as the player shows it\n"
    "  --mode vga|ega   the screen it must fit: 640x480 (default) or 640x350\n"
    "  -h, --help       display this help and exit\n"
    "  --version        output version information and exit\n"
    "\n"
    "Exit status: 0 when the picture was written, 1 when IN cannot be read (or is\n"
    "larger than the screen) or OUT cannot be written, 2 for a bad command line.\n";

int usage_error(const std::string& what) {
    std::fprintf(stderr, "vorlane-picture: %s (see --help)\n", what.c_str());
    return 2;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "vorlane-picture: %s\n", what.c_str());
    return 1;
}

Palette16 start_palette() {
    Palette16 out;
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) out[i][c] = rgb8(uint32_t(colour_component(kPlayerPalette[i], c)));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string palette_file, preview;
    bool dither = false;
    int max_height = 480;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (help_or_version(a, "vorlane-picture", kUsage)) return 0;
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--dither") {
            dither = true;
        } else if (a == "--palette" || a == "--preview") {
            if (!value(a == "--palette" ? palette_file : preview))
                return usage_error(a + " needs a file");
        } else if (a == "--mode") {
            std::string mode;
            if (!value(mode) || (mode != "vga" && mode != "ega"))
                return usage_error("--mode takes vga or ega");
            max_height = mode == "vga" ? 480 : 350;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage_error(unknown_option(a, kUsage));
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return usage_error("needs IN.PNG and OUT.PCX");

    Palette16 palette = start_palette();
    if (!palette_file.empty()) {
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        std::string why;
        if (!read_png_rgb(palette_file, 256, 256, rgb, w, h, why))
            return fail(palette_file + ": " + why);
        if (w * h < 16) return fail(palette_file + ": fewer than 16 pixels, the 16 colours");
        for (int i = 0; i < 16; ++i)
            for (int c = 0; c < 3; ++c) palette[i][c] = rgb[size_t(i) * 3 + c];
    }

    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    std::string why;
    if (!read_png_rgb(files[0], 640, max_height, rgb, width, height, why))
        return fail(files[0] + ": " + why);
    if (width == 0 || height == 0) return fail(files[0] + ": no pixels");
    const std::vector<uint8_t> pixels = quantize(rgb, width, height, palette, dither);
    const std::vector<uint8_t> pcx = encode_pcx16(pixels, width, height, palette);
    if (!write_output_file(files[1],
                           std::string_view(reinterpret_cast<const char*>(pcx.data()), pcx.size()),
                           why))
        return fail(files[1] + ": " + why);
    if (!preview.empty()) {
        std::vector<uint8_t> shown(pixels.size() * 3);
        for (size_t k = 0; k < pixels.size(); ++k)
            for (int c = 0; c < 3; ++c) shown[k * 3 + c] = palette[pixels[k]][c];
        if (!write_png(preview, shown, width, height)) return fail(preview + ": cannot be written");
    }
    return 0;
}
