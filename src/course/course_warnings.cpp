/*
 * Checks an assembled course for things that would silently have no effect. course_warnings walks
 * the lines after the header once, gathers the label lines and passes each command line to scan,
 * which decodes it by its field description, reports unknown sub-commands and records label jumps.
 * The jumps are compared with the labels after the walk, because a jump may come before its label.
 * The warnings are then put in source order.
 */
#include "course/course_warnings.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "course/course_format_parts.h"
#include "course/course_text.h"
#include "course/descriptions.h"
#include "course/page_header.h"
#include "course/sub_commands.h"

namespace vorlane {
namespace {

using course_format::Known;

constexpr size_t kHeaderLines = 4;
constexpr size_t kFixedLabel = fields::flow::go_course_label.width;  // 'D' reads no more

std::string quoted(const std::string& bytes) {
    return course_format::quote(bytes);
}

// A jump or call kept until all labels are known; the flag separates a 'D' call from a 'G' jump in
// the message.
struct LabelJump {
    std::string label;
    int source_line;
    bool call;
};

// The fields of one command line (and of a button's action inside it).
void scan(const std::string& line, int source_line, std::vector<FormatError>& warnings,
          std::vector<LabelJump>& jumps, int depth = 0) {
    // Depth 0 is the course line itself, so up to eight actions nested in one another are looked
    // at and deeper ones are passed over without a warning.
    if (line.empty() || depth > 8) return;
    const uint8_t letter = uint8_t(line[0]);
    const CommandFields* layout = find_fields(letter);
    if (!layout) return;
    // Collects the numbers of the fields read so far. applies() consults it for conditional
    // fields, so the fields must be visited in row order, with "go", "do" and "if" before those
    // that depend on them.
    Known known;
    std::string label, action;
    for (const Field& f : *layout) {
        // Fields beyond the end of a short line are skipped, which also keeps substr from throwing
        // and leaves at least one byte in bytes.
        if (!course_format::applies(f, known) || f.offset >= line.size()) continue;
        std::string bytes = line.substr(f.offset, f.width ? f.width : std::string::npos);
        course_format::field_numbers(f, bytes, known);
        if (f.enc == Enc::kLetter) {
            const char* subs = known_sub_commands(letter);
            // The NUL test comes first because strchr also finds the terminator of subs and would
            // accept a zero byte as a known letter.
            if (subs && (bytes[0] == 0 || !std::strchr(subs, bytes[0])))
                warnings.push_back(FormatError{source_line, f.names[0],
                                               "unknown sub-command " + quoted(bytes.substr(0, 1)) +
                                                   " of '" + char(letter) + "' (known: " + subs +
                                                   "); the line does nothing"});
        }
        if (std::strcmp(f.names[0], "label") == 0) label = bytes;
        if (std::strcmp(f.names[0], "action") == 0) action = bytes;
    }
    bool found = false;
    const int kind = known.find(letter == 'G' ? "go" : "do", found);
    // Kind 6 has a label too, but one in another course, so it cannot be checked against the
    // labels gathered here.
    if (letter == 'G' && found && kind == 5) jumps.push_back({label, source_line, false});
    if (letter == 'D' && found && (kind == 5 || kind == 6))
        jumps.push_back({label.substr(0, kFixedLabel), source_line, true});
    // The action keeps the line number of its button, so a warning about it points to the source
    // line that holds both.
    if (!action.empty()) scan(action, source_line, warnings, jumps, depth + 1);
}

}  // namespace

std::vector<FormatError> course_warnings(const std::vector<AssembledLine>& lines) {
    std::vector<FormatError> warnings;
    std::vector<LabelJump> jumps;
    std::set<std::string> labels;
    bool end_marker = false;
    int last_line = 0;
    for (size_t k = kHeaderLines; k < lines.size(); ++k) {
        const AssembledLine& l = lines[k];
        last_line = l.source_line;
        if (!l.bytes.empty() && is_command_letter(uint8_t(l.bytes[0]))) {
            // The label is the whole rest of the line and must match byte for byte, blanks and
            // case included.
            if (l.bytes[0] == 'L') labels.insert(l.bytes.substr(1));
            scan(l.bytes, l.source_line, warnings, jumps);
            continue;
        }
        // Command lines have gone on to the next round, so this sees the other lines, such as page
        // headers.
        if (header_fields::count_of(l.bytes) == 1) {
            end_marker = true;
            if (k + 1 < lines.size())
                warnings.push_back(FormatError{
                    l.source_line, "",
                    "a page without command lines is an end marker: the course ends here, "
                    "and nothing after it runs"});
            // Labels after the marker are not gathered, so a jump to one of them is reported as
            // having no page.
            break;
        }
    }
    if (!end_marker)
        warnings.push_back(
            FormatError{last_line, "", "the course has no end marker ('end' as its last line)"});
    for (const LabelJump& j : jumps)
        if (!labels.count(j.label))
            warnings.push_back(FormatError{j.source_line, "label",
                                           std::string(j.call ? "call of" : "jump to") + " label " +
                                               quoted(j.label) +
                                               ", which no page holds (the line does nothing)"});
    // In source order, as a reader goes through them.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const FormatError& a, const FormatError& b) { return a.line < b.line; });
    return warnings;
}

}  // namespace vorlane
