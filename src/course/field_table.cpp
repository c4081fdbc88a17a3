/*
 * Renders the command descriptions as documentation text in two layouts, a Markdown table and a
 * plain indented list. Both walk described_commands() in its order and take the notes and the
 * keyword lists from the same two helpers, so a changed description shows up in both. Nothing is
 * kept between calls.
 */
#include "course/field_table.h"

#include "course/descriptions.h"

namespace vorlane {
namespace {

// Needed, default and condition of a field: "needed; =1; if 2".
std::string field_notes(const Field& f) {
    std::string notes;
    auto note = [&](const std::string& n) { notes += (notes.empty() ? "" : "; ") + n; };
    if (f.mandatory) note("needed");
    // A second default follows a slash, so defaults 1 and 2 give "=1/2".
    if (f.has_defaults())
        note("=" + std::string(f.defaults[0]) +
             (f.defaults[1] ? "/" + std::string(f.defaults[1]) : ""));
    if (f.when.name) {
        std::string c = std::string(f.when.name) + (f.when.negate ? " not " : " ");
        // A condition named "kind" with values 1 and 2 reads "kind 1,2", or "kind not 1,2" when
        // negated.
        for (int k = 0; k < f.when.count; ++k)
            c += (k ? "," : "") + std::to_string(f.when.values[k]);
        note(c);
    }
    return notes;
}

// The meaning of a field, then the keywords its numbers are written with.
std::string field_meaning(const Field& f, const char* quote = "`") {
    // The meaning may be null, and a std::string must not be built from a null pointer.
    std::string s = f.meaning ? f.meaning : "";
    const Encoding& e = encoding(f.enc);
    if (!e.print_words) return s;
    for (int k = 0; k < f.parts(); ++k) {
        if (e.words[k].empty()) continue;
        s += std::string("; ") + f.names[k] + ":";
        // Reset for each part, so that the first keyword after "name:" gets a blank and only later
        // ones a comma.
        const char* sep = " ";
        for (const Word& w : e.words[k]) {
            s += sep + std::string(quote) + w.text + quote + " " + std::to_string(w.value);
            sep = ", ";
        }
    }
    return s;
}

std::string field_text(const Field& f, const char* quote = "`") {
    std::string s = quote + std::string(f.names[0]);
    if (f.parts() == 2) s += quote + std::string(", ") + quote + f.names[1];
    s += quote + std::string(" ") + std::to_string(f.offset) + " " + encoding(f.enc).name;
    // The width is printed only where it differs from the encoding's own; 0 counts as not given.
    if (f.width != 0 && f.width != enc_width(f.enc)) s += " " + std::to_string(f.width);
    const std::string notes = field_notes(f);
    return notes.empty() ? s : s + " (" + notes + ")";
}

std::string markdown_cell(std::string s) {
    std::string out;
    // A bare '|' would end the table cell early.
    for (char c : s) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

}  // namespace

std::string field_table_markdown() {
    std::string out =
        "| command | field | position | encoding | needed, default, condition | meaning |\n"
        "|---|---|---|---|---|---|\n";
    for (const CommandFields& c : described_commands()) {
        // Fills the first and last of the six columns; the four between stay empty.
        out += "| **`" + std::string(1, c.letter) + "` " + c.name + "** | | | | | " +
               markdown_cell(c.meaning) + " |\n";
        for (const Field& f : c) {
            std::string names = "`" + std::string(f.names[0]) + "`";
            if (f.parts() == 2) names += ", `" + std::string(f.names[1]) + "`";
            std::string enc = encoding(f.enc).name;
            if (f.width != 0 && f.width != enc_width(f.enc)) enc += " " + std::to_string(f.width);
            out += "| | " + names + " | " + std::to_string(f.offset) + " | " + enc + " | " +
                   field_notes(f) + " | " + markdown_cell(field_meaning(f)) + " |\n";
        }
    }
    return out;
}

std::string command_list_text() {
    std::string out;
    for (const CommandFields& c : described_commands()) {
        out += std::string(1, c.letter) + "  " + c.name + ": " + c.meaning + "\n";
        // The empty quote leaves names and keywords bare for plain text.
        for (const Field& f : c)
            out += "     " + field_text(f, "") + ": " + field_meaning(f, "") + "\n";
    }
    return out;
}

}  // namespace vorlane
