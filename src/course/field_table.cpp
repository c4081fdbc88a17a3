#include "course/field_table.h"

#include "course/descriptions.h"

namespace vorlane {
namespace {

const char* encoding_name(Enc e) {
    switch (e) {
        case Enc::kPoint:
            return "point";
        case Enc::kN10:
            return "10-bit";
        case Enc::kB96:
            return "base-96";
        case Enc::kSmall:
            return "small";
        case Enc::kColour:
            return "colour";
        case Enc::kModePat:
            return "mode, pattern";
        case Enc::kMode:
            return "mode";
        case Enc::kLine:
            return "style, thickness";
        case Enc::kBoxKind:
            return "box kind";
        case Enc::kGoFlow:
        case Enc::kDoFlow:
            return "kind, condition";
        case Enc::kSpAlign:
            return "spacing, align";
        case Enc::kLetter:
            return "letter";
        case Enc::kVar:
            return "variable";
        case Enc::kName:
            return "name";
        case Enc::kPad:
            return "pad";
        case Enc::kText:
            return "text";
        case Enc::kCommand:
            return "command";
        case Enc::kSteps:
            return "steps";
        case Enc::kPoints:
            return "points";
        case Enc::kPalette:
            return "palette";
    }
    return "?";
}

std::string field_text(const Field& f) {
    std::string s = "`" + std::string(f.names[0]);
    if (f.parts() == 2) s += "`, `" + std::string(f.names[1]);
    s += "` " + std::to_string(f.offset) + " " + encoding_name(f.enc);
    if (f.width != 0 && f.width != enc_width(f.enc)) s += " " + std::to_string(f.width);
    std::string notes;
    auto note = [&](const std::string& n) { notes += (notes.empty() ? "" : "; ") + n; };
    if (f.mandatory) note("needed");
    if (f.has_defaults())
        note("=" + std::string(f.defaults[0]) +
             (f.defaults[1] ? "/" + std::string(f.defaults[1]) : ""));
    if (f.when.name) {
        std::string c = std::string(f.when.name) + (f.when.negate ? " not " : " ");
        for (int k = 0; k < f.when.count; ++k)
            c += (k ? "," : "") + std::to_string(f.when.values[k]);
        note(c);
    }
    return notes.empty() ? s : s + " (" + notes + ")";
}

}  // namespace

std::string field_table_markdown() {
    std::string out = "| letter | command | fields: name, position, encoding |\n|---|---|---|\n";
    for (const CommandFields& c : described_commands()) {
        out += "| `" + std::string(1, c.letter) + "` | " + c.name + " | ";
        bool first = true;
        for (const Field& f : c) {
            out += (first ? "" : ", ") + field_text(f);
            first = false;
        }
        out += " |\n";
    }
    return out;
}

}  // namespace vorlane
