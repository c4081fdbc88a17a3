/*
 * Lays out the command lines as compile-time data. A field constant gives the names, the byte
 * offset counted from the command letter at 0, the encoding and the meaning; the row arrays
 * further down put these constants together for the commands, and descriptions.cpp joins the rows
 * to their letters. Several fields may claim the same bytes, and only_if and unless then choose
 * between them by the value of a field earlier in the row. The names matter as well as the
 * offsets, because the warnings and the letter tables look fields up by name.
 */
#pragma once
// The description of every command: its letter, a short name and its fields, each
// field written once. Handlers read fields by these names (fields::box::kind), the
// readable course format and the course checker walk the rows of kCommandFields.
#include "course/command_fields.h"

namespace vorlane {
namespace fields {

// The head that every drawing line begins with.
namespace draw {
// Takes bytes 1 to 4, with the colour following at 5. begins_with_point compares against the name,
// offset and encoding given here, so changing one of them changes which letters it reports.
inline constexpr auto at = field<Enc::kPoint>("at", 1).must().means(
    "the corner (of the bounding box); the seed of 'F', the origin of 'Z'");
inline constexpr auto colour = field<Enc::kColour>("colour", 5)
                                   .or_else("1")
                                   .means("the drawing colour; the ink of a two-colour picture");
// The colour under the reference point, which the line records for erasing it.
inline constexpr auto under =
    field<Enc::kColour>("under", 6)
        .quiet_default()
        .means("the colour under the figure, recorded by the player for erasing it");
// One byte with two values: both names share offset 7, and size begins at 8. The two or_else texts
// belong to the names in the same order.
inline constexpr auto mode_pattern = field<Enc::kModePat>("mode", "pattern", 7)
                                         .or_else("transparent", "none")
                                         .means("the write mode and the fill pattern");
// The same byte 7 with just the write mode, for the rows of 'Z' and 'W', which have no fill
// pattern.
inline constexpr auto mode =
    field<Enc::kMode>("mode", 7).or_else("transparent").means("the write mode");
// Takes bytes 8 to 11. Rows that do not use it fill the gap with padding so that the later offsets
// hold.
inline constexpr auto size = field<Enc::kPoint>("size", 8).must().means("width and height");
// Style and thickness share byte 12; the fields particular to a figure start at 13.
inline constexpr auto line = field<Enc::kLine>("style", "thickness", 12)
                                 .or_else("0", "1")
                                 .means("the line style and thickness (0 draws no lines)");
}  // namespace draw

namespace area {
// Repeats draw::at because an area line does not have the rest of the drawing head. Keep its name,
// offset and encoding equal to draw::at, or begins_with_point loses 'A' and 'X'.
inline constexpr auto at = field<Enc::kPoint>("at", 1).must().means("the base point");
// A kB96 number takes two bytes, here 5 and 6, so the padding starts at 7.
inline constexpr auto pause =
    field<Enc::kB96>("pause", 5).means("milliseconds to wait after each step");
// Five bytes from 7 to 11 bridge the gap to the start offset at 12.
inline constexpr auto pad7 = field<Enc::kPad>("pad7", 7, 5).means("bytes not read");
inline constexpr auto from =
    field<Enc::kPoint>("from", 12).means("the start offset from the base point");
inline constexpr auto to = field<Enc::kPoint>("to", 16).means("the end offset from the base point");
// Sits at 20, unlike the size at 8 in the drawing lines, because two more points, at 12 and 16,
// come before it.
inline constexpr auto size =
    field<Enc::kPoint>("size", 20).must().means("width and height of the area");
inline constexpr auto steps =
    field<Enc::kSteps>("steps", 24)
        .means("the path: steps count:dx,dy, count 0 to 95, dx and dy -512 to 511");
}  // namespace area

namespace box {
// One byte at 13; what follows at 14 depends on whether the row is that of a plain box or a button
// box.
inline constexpr auto kind =
    field<Enc::kBoxKind>("kind", 13).means("how the box is drawn; 4 and 5 draw nothing");
inline constexpr auto rest = field<Enc::kText>("rest", 14).means("bytes after the fields");
// Shares offset 14 with rest: kBox lists one and kButtonBox the other. The warnings find this
// field by its name "action" and scan its bytes as a command line of its own.
inline constexpr auto action =  // of a button box
    field<Enc::kCommand>("action", 14)
        .means("the command the button runs when clicked, as {G go=page target=3}");
}  // namespace box

namespace ellipse {
// Starts at 13 like box::kind but takes two bytes, so the end angle is at 15.
inline constexpr auto start =
    field<Enc::kB96>("start", 13).means("the start angle in tenths of a degree");
// 3600 tenths are 360 degrees, so start 0 and end 900 span a quarter turn.
inline constexpr auto end = field<Enc::kB96>("end", 15).or_else("3600").means(
    "the end angle; 0 to 3600 is the full ellipse, else an arc or a sector");
inline constexpr auto rest = field<Enc::kText>("rest", 17).means("bytes after the fields");
}  // namespace ellipse

namespace fill {
// The same byte as draw::mode_pattern, but the pattern falls back to "solid" here and to "none"
// there, so one constant cannot serve both.
inline constexpr auto mode_pattern = field<Enc::kModePat>("mode", "pattern", 7)
                                         .or_else("transparent", "solid")
                                         .means("the write mode and the fill pattern (0: solid)");
// Five bytes, 8 to 12, cover the places where other drawing lines keep size and line style.
inline constexpr auto pad8 = field<Enc::kPad>("pad8", 8, 5).means("bytes not read");
inline constexpr auto rest = field<Enc::kText>("rest", 13).means("bytes after the fields");
}  // namespace fill

namespace polyline {
// Four bytes here against five in fill, because a polyline has no size but does keep its line
// style at 12.
inline constexpr auto pad8 = field<Enc::kPad>("pad8", 8, 4).means("bytes not read");
// One byte each for steps and trail, at 13 and 14, so the points begin at 15.
inline constexpr auto steps =
    field<Enc::kSmall>("steps", 13).means("morph steps from the previous polyline, 0 for none");
inline constexpr auto trail =
    field<Enc::kSmall>("trail", 14).means("how many morph steps stay drawn");
inline constexpr auto points =
    field<Enc::kPoints>("points", 15)
        .means("offsets from the origin, x,y or m:x,y (moves there without drawing)");
}  // namespace polyline

namespace palette {
// Begins right after the letter, since a palette line has no drawing head. The group 1:63,0,0
// gives colour 1 full red and no green or blue.
inline constexpr auto colours =
    field<Enc::kPalette>("colours", 1)
        .means("groups i:r,g,b or i:r,g,b/R,G,B (components 0 to 63; R,G,B recorded)");
}  // namespace palette

// 'G' and 'D': what to do and on which condition, then the condition's operand.
namespace flow {
// Byte 1 holds both the action and the condition. The later fields of kGo test these two names in
// only_if and unless, so this field must come first in the row, and the warnings look up the
// number under "go".
inline constexpr auto go_if =
    field<Enc::kGoFlow>("go", "if", 1)
        .means(
            "what to do (course: the first page of another course file) and when "
            "(5: always)");
// The counterpart of go_if for 'D', under the name "do"; the warnings look for that name when they
// collect calls of labels.
inline constexpr auto do_if =
    field<Enc::kDoFlow>("do", "if", 1)
        .means(
            "line runs one line of the page, erase runs it with the erase mode "
            "reversed, page and label call a page; when (5: always)");
// Takes bytes 2 and 3. It is the pattern for holds_number_target, so its name, offset and encoding
// have to stay the same as those of input::target.
inline constexpr auto target = field<Enc::kB96>("target", 2)
                                   .quiet_default()
                                   .means("the line of the page (header 0) or the page number");
// Bytes 4 to 6 belong to the condition, and their layout changes with "if". For 1 they are a
// two-byte key code and one byte of padding; F1 with scan code 59 is 256 + 59 = 315.
inline constexpr auto key = field<Enc::kB96>("key", 4).must().only_if("if", {1}).means(
    "the key code: the character, or 256 + the scan code; 1 also when no key");
inline constexpr auto pad6 =
    field<Enc::kPad>("pad6", 6, 1).only_if("if", {1}).means("bytes not read");
// For condition 2 the three bytes are one for the variable and two for the number, so no padding
// is needed.
inline constexpr auto var =
    field<Enc::kVar>("var", 4).must().only_if("if", {2}).means("the numeric variable compared");
inline constexpr auto value =
    field<Enc::kB96>("value", 5).only_if("if", {2}).means("the number the variable must equal");
// For conditions 3 and 4 one byte names the flag and pad5 covers the other two.
inline constexpr auto flag =
    field<Enc::kVar>("flag", 4).must().only_if("if", {3, 4}).means("the flag a-z");
inline constexpr auto pad5 =
    field<Enc::kPad>("pad5", 5, 2).only_if("if", {3, 4}).means("bytes not read");
// Takes all three bytes for the conditions without an operand, such as 5 (always). Its list is the
// union of the lists above; a new condition with an operand has to be added here too, or two
// fields would claim the same bytes.
inline constexpr auto pad4 =
    field<Enc::kPad>("pad4", 4, 3).unless("if", {1, 2, 3, 4}).means("bytes not read");
// Runs to the end of the line, as no file name follows for kind 5.
inline constexpr auto go_label =
    field<Enc::kText>("label", 7).only_if("go", {5}).means("the label, to the end of the line");
// Fixed at 12 bytes, 7 to 18, because the file name follows at 19. The warnings also take this
// width as the length to which they cut the label of a 'D' call.
inline constexpr auto go_course_label =
    field<Enc::kName>("label", 7, 12)
        .only_if("go", {6})
        .means("the label in the other course, padded with blanks");
// Kind 4 names a course but no label; these 12 bytes keep its file name at 7 + 12 = 19, as for
// kind 6.
inline constexpr auto go_pad7 =
    field<Enc::kPad>("pad7", 7, 12).only_if("go", {4}).means("bytes not read");
inline constexpr auto go_file =
    field<Enc::kText>("file", 19).must().only_if("go", {4, 6}).means("the other course file");
// Covers the kinds that have neither label nor file. The list must stay the complement of the
// kinds used by the fields above it.
inline constexpr auto go_rest =
    field<Enc::kText>("rest", 7).unless("go", {4, 5, 6}).means("bytes after the fields");
// Holds the label to the end of the line, yet the warnings compare just its first 12 bytes:
// INTRODUCTION2 is looked up as INTRODUCTION.
inline constexpr auto do_label =
    field<Enc::kText>("label", 7).only_if("do", {5, 6}).means("the label of the page to call");
inline constexpr auto do_rest =
    field<Enc::kText>("rest", 7).unless("do", {5, 6}).means("bytes after the fields");
}  // namespace flow

namespace input {
// The warnings compare this letter with known_sub_commands and report one that is not in that
// list.
inline constexpr auto sub = field<Enc::kLetter>("sub", 1).must().means(
    "the sub-command: B E K O X Y C P T S V W (K, B and E read no more)");
// A twin of flow::target in name, offset and encoding, which is what puts 'I' itself among the
// letters of holds_number_target.
inline constexpr auto target =
    field<Enc::kB96>("target", 2)
        .optional()
        .means("the line of the page (header 0) that the sub-command addresses");
inline constexpr auto var =
    field<Enc::kVar>("var", 4).optional().quiet_default().means("the variable");
inline constexpr auto rest = field<Enc::kText>("rest", 5).means("bytes after the fields");
}  // namespace input

namespace assign {
// The whole rest of the line is one text; the statements in it are not split into fields here.
inline constexpr auto set =
    field<Enc::kText>("set", 1).means("the statements, separated by ':', as \"A=A+1:B$=STR$(A)\"");
}  // namespace assign

namespace pause {
// Two bytes, 1 and 2; a value of 50 waits at most five seconds.
inline constexpr auto tenths =
    field<Enc::kB96>("tenths", 1).means("the longest wait, in tenths of a second");
inline constexpr auto rest = field<Enc::kText>("rest", 3).means("bytes after the fields");
}  // namespace pause

namespace melody {
// One unread byte puts the tempo at 2, and the two bytes of pad4 put the notes at 6.
inline constexpr auto pad1 = field<Enc::kPad>("pad1", 1, 1).means("bytes not read");
inline constexpr auto tempo = field<Enc::kB96>("tempo", 2).means("the tempo");
inline constexpr auto pad4 = field<Enc::kPad>("pad4", 4, 2).means("bytes not read");
inline constexpr auto tune =
    field<Enc::kText>("melody", 6).means("notes A-G with + and -, < >, L nn, P nn, M");
}  // namespace melody

// 'W', and the 'W' lines that 'I' takes as input fields.
namespace write {
// Byte 12 is the line style in the other drawing lines; a text line has none and uses the byte for
// this.
inline constexpr auto advance =
    field<Enc::kSmall>("advance", 12).means("the line advance; 0 keeps the font's");
// Both values share byte 13, so writing one of them means keeping the other's part of the byte.
inline constexpr auto spacing_align =
    field<Enc::kSpAlign>("spacing", "align", 13)
        .means("the character spacing (0 keeps the font's) and the alignment");
// A fixed width of eight bytes, 14 to 21, so that the text can start at 22 whatever the length of
// the name.
inline constexpr auto font =
    field<Enc::kName>("font", 14, 8).means("the font's name, blank for the default font");
inline constexpr auto text =
    field<Enc::kText>("text", 22)
        .means("the text: | and ~ end a line, ~ also a paragraph; \\< \\> enclose an input field");
}  // namespace write

namespace data {
inline constexpr auto sub =
    field<Enc::kLetter>("sub", 1).must().means("the sub-command: S P G C E U");
// One byte at 2, which leaves rest to begin at 3.
inline constexpr auto var = field<Enc::kVar>("var", 2).optional().quiet_default().means(
    "the text variable holding a file name or a command line");
inline constexpr auto rest = field<Enc::kText>("rest", 3).means("bytes after the fields");
}  // namespace data

namespace picture {
// The byte of draw::mode with another fallback, "opaque" instead of "transparent".
inline constexpr auto mode = field<Enc::kMode>("mode", 7).or_else("opaque").means("the write mode");
// Lacks the must() of draw::size, because the numbers serve for erasing the picture and not for
// showing it.
inline constexpr auto size =
    field<Enc::kPoint>("size", 8).means("width and height, to erase the picture");
// Starts at 12, as a picture line has no line style, and runs to the end as the last field of its
// row.
inline constexpr auto file =
    field<Enc::kText>("file", 12)
        .must()
        .means("the PCX file; a leading backslash: in the course's folder");
}  // namespace picture

namespace pacing {
inline constexpr auto ms = field<Enc::kB96>("ms", 1).means("milliseconds to wait after every line");
inline constexpr auto rest = field<Enc::kText>("rest", 3).means("bytes after the fields");
}  // namespace pacing

namespace store {
// A single letter at 1, which is why rest begins at 2 here and not at 3 as after a two-byte
// number.
inline constexpr auto op = field<Enc::kLetter>("op", 1).must().means(
    "s stores the screen, g brings it back, p does nothing");
inline constexpr auto rest = field<Enc::kText>("rest", 2).means("bytes after the fields");
}  // namespace store

// Lines whose letter is all there is: the rest of the line is not read.
inline constexpr auto rest_from_1 =
    field<Enc::kText>("rest", 1).means("bytes after the letter, not read");
// Matches how the warnings collect labels, which is everything after the 'L'.
inline constexpr auto label_from_1 = field<Enc::kText>("label", 1).means("the label");

// ---- The rows of each command ------------------------------------------------------

inline constexpr Field kArea[] = {area::at, area::pause, area::pad7, area::from,
                                  area::to, area::size,  area::steps};
inline constexpr Field kBox[] = {draw::at,   draw::colour, draw::under, draw::mode_pattern,
                                 draw::size, draw::line,   box::kind,   box::rest};
// Differs from kBox in the last field alone; that field is what lets the warnings look inside a
// button's command.
inline constexpr Field kButtonBox[] = {draw::at,   draw::colour, draw::under, draw::mode_pattern,
                                       draw::size, draw::line,   box::kind,   box::action};
inline constexpr Field kEllipse[] = {draw::at,           draw::colour, draw::under,
                                     draw::mode_pattern, draw::size,   draw::line,
                                     ellipse::start,     ellipse::end, ellipse::rest};
inline constexpr Field kFill[] = {draw::at,           draw::colour, draw::under,
                                  fill::mode_pattern, fill::pad8,   fill::rest};
// Uses draw::mode and padding in place of the pattern and the size, while draw::line keeps its
// usual place at 12.
inline constexpr Field kPolyline[] = {draw::at,        draw::colour,    draw::under,
                                      draw::mode,      polyline::pad8,  draw::line,
                                      polyline::steps, polyline::trail, polyline::points};
inline constexpr Field kPalette[] = {palette::colours};
// do_if comes first because the conditional fields after it are judged by its two values. Offsets
// 4 to 7 appear in several entries, and the conditions leave one reading of them for a given line.
inline constexpr Field kDo[] = {flow::do_if, flow::target,   flow::key,    flow::pad6,
                                flow::var,   flow::value,    flow::flag,   flow::pad5,
                                flow::pad4,  flow::do_label, flow::do_rest};
// The same order rule as in kDo: go_if must precede the fields that test "go" or "if". The entries
// for byte 7 are a label, a fixed label, padding or rest, according to the kind.
inline constexpr Field kGo[] = {
    flow::go_if,           flow::target,  flow::key,     flow::pad6,   flow::var,
    flow::value,           flow::flag,    flow::pad5,    flow::pad4,   flow::go_label,
    flow::go_course_label, flow::go_pad7, flow::go_file, flow::go_rest};
// Shared by 'H', 'R' and 'w', so a change here affects all three commands.
inline constexpr Field kRestOnly[] = {rest_from_1};
inline constexpr Field kInput[] = {input::sub, input::target, input::var, input::rest};
inline constexpr Field kLabel[] = {label_from_1};
inline constexpr Field kAssign[] = {assign::set};
inline constexpr Field kPause[] = {pause::tenths, pause::rest};
inline constexpr Field kMelody[] = {melody::pad1, melody::tempo, melody::pad4, melody::tune};
// Has no draw::line; the advance takes byte 12 in its place.
inline constexpr Field kWrite[] = {draw::at,   draw::colour,   draw::under,          draw::mode,
                                   draw::size, write::advance, write::spacing_align, write::font,
                                   write::text};
inline constexpr Field kData[] = {data::sub, data::var, data::rest};
inline constexpr Field kPicture[] = {draw::at,      draw::colour,  draw::under,
                                     picture::mode, picture::size, picture::file};
inline constexpr Field kPacing[] = {pacing::ms, pacing::rest};
inline constexpr Field kStore[] = {store::op, store::rest};

}  // namespace fields

// The description of a command letter, or null for letters without a command.
const CommandFields* find_fields(uint8_t letter);

// Whether the command's line begins with a point (its first field, at offset 1, as
// fields::draw::at): the lines whose coordinates 'I' X and Y set.
bool begins_with_point(uint8_t letter);
// Whether the command's line holds a base-96 target at offset 2 (as fields::flow::target)
// after its kind or sub-command: the lines whose number 'I' O sets.
bool holds_number_target(uint8_t letter);

// Every description, in the order of the command table:
//   for (const CommandFields& c : described_commands())
//       for (const Field& f : c) ... f.names[0], f.offset, f.enc, f.range() ...
struct DescribedCommands {
    const CommandFields* first;
    // Points one past the last row, so it marks the end of a loop and must not be read.
    const CommandFields* last;
    // begin() and end() are what let the struct stand directly in a range-based for loop.
    const CommandFields* begin() const { return first; }
    const CommandFields* end() const { return last; }
};
DescribedCommands described_commands();

}  // namespace vorlane
