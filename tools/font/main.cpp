// vorlane-font: turns freely licensed bitmap fonts (BDF, unifont .hex) into the
// player's .VRF fonts and its text-mode character set, and shows what a .VRF holds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cell_font.h"
#include "frontend/output_file.h"
#include "frontend/posix_files.h"
#include "frontend/version.h"

using namespace vorlane::fonttool;

namespace {

// Runs the command line: --info and --preview look at an existing .VRF, and anything else is a
// conversion. Options are gathered in one pass, then the source and the fallbacks are read, merged
// by build_cell_font, encoded in memory and written as the last step, so an error in reading or
// encoding comes before the output is touched. The exit status is 0 for success, 1 for a job that
// failed and 2 for a command line that makes no sense.
const char kUsage[] =
    "Usage: vorlane-font [OPTIONS] SOURCE OUT.VRF\n"
    "       vorlane-font --text-mode [OPTIONS] SOURCE OUT.FNT\n"
    "       vorlane-font --info FONT.VRF\n"
    "       vorlane-font --preview FONT.VRF OUT.PNG\n"
    "\n"
    "Converts a BDF font (or GNU unifont's .hex) into a .VRF font in code page 437.\n"
    "\n"
    "  -p, --proportional   trim the empty columns left and right of every glyph\n"
    "  -f, --fallback FILE  take glyphs the source lacks from FILE (may repeat)\n"
    "  --spacing N          pixels after every glyph (default 1 with -p, else 0)\n"
    "  --line-advance N     distance between text lines (default: the cell height)\n"
    "  --space-width N      a blank's width when trimming (default: half its advance)\n"
    "  --name NAME          face name kept in the header\n"
    "  --strict-cp437       keep the peseta sign at 0x9E (default: a second ß there,\n"
    "                       the glyph the player draws for ß)\n"
    "  --text-mode          write the 4096-byte 8x16 text-mode character set instead;\n"
    "                       implies --strict-cp437\n"
    "  --info FONT.VRF      print the header and the glyph count\n"
    "  --preview FONT.VRF OUT.PNG\n"
    "                       draw every glyph in a 16 x 16 grid\n"
    "  -q, --quiet          no warning about characters without a glyph\n"
    "  -h, --help           this text\n"
    "  --version            the version\n";

int usage_error(const std::string& what) {
    std::fprintf(stderr, "vorlane-font: %s\n%s", what.c_str(), kUsage);
    return 2;
}

// The message is passed as an argument and not as the format, so a percent sign in a path prints
// as it stands.
int fail(const std::string& what) {
    std::fprintf(stderr, "vorlane-font: %s\n", what.c_str());
    return 1;
}

// Goes through a string because the shared reader delivers text; bytes is replaced only when the
// read succeeds.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
    std::string text;
    if (!vorlane::read_regular_file(path, text, why)) return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

// The cast lends the bytes to the writer as characters without copying them.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
    return vorlane::write_output_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why);
}

// Four digits at most keep the value within 0 to 9999, so atoi cannot overflow. A sign is refused,
// which keeps -1 free as the mark for an option that was not given. On failure out is unchanged.
bool parse_number(const std::string& text, int& out) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::atoi(text.c_str());
    return true;
}

// Damaged codes do not make the load fail; they are handed back for the caller to report. The size
// is set before decoding, and both kinds of error carry the path.
bool load_vrf(const std::string& path, CellFont& font, std::vector<int>& damaged, size_t& size,
              std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!read_file(path, bytes, why)) {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    size = bytes.size();
    if (!decode_vrf(bytes, font, damaged, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Writes to stderr, which keeps the warning out of the report on stdout. Two missing codes give a
// line such as "vorlane-font: 2 characters have no glyph: 0x9E 0xFF".
void print_codes(const char* what, const std::vector<int>& codes) {
    if (codes.empty()) return;
    std::fprintf(stderr, "vorlane-font: %zu %s:", codes.size(), what);
    for (int c : codes) std::fprintf(stderr, " 0x%02X", c);
    std::fprintf(stderr, "\n");
}

int info(const std::string& path) {
    CellFont font;
    std::vector<int> damaged;
    size_t size = 0;
    std::string error;
    if (!load_vrf(path, font, damaged, size, error)) return fail(error);
    int glyphs = 0, widest = 0, narrowest = 0;
    // Leaves out codes 0 and 255, to match the 254 in the printed count.
    for (int c = 1; c < 255; ++c) {
        int w = font.glyphs[size_t(c)].width;
        if (w == 0) continue;
        ++glyphs;
        widest = std::max(widest, w);
        // Zero means no glyph seen yet, which works because widths of 0 were skipped above; a font
        // without glyphs reports 0 to 0.
        narrowest = narrowest == 0 ? w : std::min(narrowest, w);
    }
    std::printf("file          %s (%zu bytes%s)\n", path.c_str(), size,
                size > 16384 ? ", more than the 16384 the player reads" : "");
    std::printf("name          %s\n", font.name.c_str());
    std::printf("cell height   %d\n", font.height);
    std::printf("line advance  %d\n", font.line_advance);
    std::printf("spacing       %d\n", font.spacing);
    std::printf("value at 14   %d\n", font.ascent);
    std::printf("glyphs        %d of 254 (codes 1-254)\n", glyphs);
    std::printf("widths        %d to %d\n", narrowest, widest);
    if (!damaged.empty()) std::printf("damaged       %zu codes\n", damaged.size());
    print_codes("codes point outside the file or are cut short", damaged);
    return 0;
}

int preview(const std::string& path, const std::string& png) {
    CellFont font;
    std::vector<int> damaged;
    size_t size = 0;
    std::string error;
    if (!load_vrf(path, font, damaged, size, error)) return fail(error);
    // Reported before drawing, and the picture is still made from the codes that did decode.
    print_codes("codes point outside the file or are cut short", damaged);
    if (!write_preview_png(font, png, error)) return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out, so the size tests for --info and --preview count the option
    // itself plus its files.
    std::vector<std::string> args(argv + 1, argv + argc);
    BuildOptions options;
    std::vector<std::string> fallbacks, positional;
    bool text_mode = false, quiet = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index forward, so the value is not looked at again as an option.
        // Whatever follows is taken, even if it starts with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Fails both when the value is absent and when it is not a plain number; the callers give
        // one message for the two.
        auto number = [&](int& out) {
            std::string v;
            return value(v) && parse_number(v, out);
        };
        std::string v;
        if (vorlane::help_or_version(a, "vorlane-font", kUsage)) {
            return 0;
        } else if (a == "--info") {
            if (args.size() != 2) return usage_error("--info takes one font file");
            return info(args[1]);
        } else if (a == "--preview") {
            if (args.size() != 3) return usage_error("--preview takes a font and a PNG file");
            return preview(args[1], args[2]);
        } else if (a == "-p" || a == "--proportional") {
            options.proportional = true;
        } else if (a == "-f" || a == "--fallback") {
            if (!value(v)) return usage_error("--fallback needs a file");
            fallbacks.push_back(v);
        } else if (a == "--spacing") {
            if (!number(options.spacing)) return usage_error("--spacing needs a number");
        } else if (a == "--line-advance") {
            if (!number(options.line_advance)) return usage_error("--line-advance needs a number");
        } else if (a == "--space-width") {
            if (!number(options.space_width)) return usage_error("--space-width needs a number");
        } else if (a == "--name") {
            // An empty name is accepted here, and build_cell_font then uses the source font's own
            // name.
            if (!value(options.name)) return usage_error("--name needs a name");
        } else if (a == "--strict-cp437") {
            options.strict_cp437 = true;
        } else if (a == "--text-mode") {
            text_mode = true;
            // Nothing turns this off again, so the order of --text-mode among the other options
            // does not matter.
            options.strict_cp437 = true;
        } else if (a == "-q" || a == "--quiet") {
            quiet = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usage_error(vorlane::unknown_option(a, kUsage));
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usage_error("need a source font and an output file");

    // The main source has to be first, since build_cell_font takes the cell from the front of the
    // list. Fallbacks follow in command-line order, and that is also their order of preference.
    std::vector<SourceFont> sources(1);
    std::string error;
    if (!read_source_font(positional[0], sources[0], error)) return fail(error);
    for (const std::string& f : fallbacks) {
        // Each font is read straight into its place in the list, which avoids copying its glyph
        // map.
        sources.emplace_back();
        if (!read_source_font(f, sources.back(), error)) return fail(error);
    }
    std::vector<int> missing;
    CellFont font = build_cell_font(sources, options, missing);
    // remove only shifts the kept codes forward; erase cuts off what is left at the end.
    if (text_mode) missing.erase(std::remove(missing.begin(), missing.end(), 255), missing.end());
    // Missing characters are only a warning, and the font is written all the same.
    if (!quiet) print_codes("characters have no glyph", missing);

    std::vector<uint8_t> bytes =
        text_mode ? encode_text_mode(font, error) : encode_vrf(font, error);
    // An empty result is how the encoders signal failure, so it has to be caught before anything
    // is written.
    if (bytes.empty()) return fail(error);
    if (!write_file(positional[1], bytes, error))
        return fail("cannot write " + positional[1] + ": " + error);
    return 0;
}
