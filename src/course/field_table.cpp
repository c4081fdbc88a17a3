#include "course/field_table.h"

#include "course/descriptions.h"

namespace vorlane {
namespace {

std::string field_text(const Field& f, const char* quote = "`") {
    std::string s = quote + std::string(f.names[0]);
    if (f.parts() == 2) s += quote + std::string(", ") + quote + f.names[1];
    s += quote + std::string(" ") + std::to_string(f.offset) + " " + encoding(f.enc).name;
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

std::string command_list_text() {
    std::string out;
    for (const CommandFields& c : described_commands()) {
        out += std::string(1, c.letter) + "  " + c.name + ": " + c.meaning + "\n";
        for (const Field& f : c) out += "     " + field_text(f, "") + "\n";
    }
    return out;
}

}  // namespace vorlane
